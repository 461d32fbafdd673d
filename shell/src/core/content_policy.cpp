/*
 * Builds the security headers for answers of the embedded client. client_api_origin turns the
 * configured API address into an origin once, and ResponsePolicy keeps that origin. For each HTML
 * answer, content_security_policy scans the body for <style> elements, hashes each one's text with
 * libsodium's SHA-256, and lists the hashes beside 'self' in style-src. Every answer, HTML or not,
 * gets the referrer, sniffing and framing headers.
 */
#include "core/content_policy.hpp"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/url.hpp"

namespace matwise {
namespace {

// The client's own fallback for a page that is not served over http(s).
constexpr std::string_view kLocalServer = "http://127.0.0.1:8080";

// Strips leading and trailing whitespace by narrowing the view, so no copy is made; an all-space
// input becomes empty.
std::string_view trimmed(std::string_view s) {
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Gives a CSP hash source: the SHA-256 digest of the exact bytes, base64 in the original padded
// alphabet, wrapped as 'sha256-…' with the single quotes the policy syntax requires.
std::string sha256_source(std::string_view text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  char encoded[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(encoded, sizeof encoded, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(encoded) + "'";
}

// The hash sources of the document's <style> elements, over their text as
// written. The document is our own build's output, so a plain scan is
// enough: no comments or scripts hide a "<style" in it.
std::vector<std::string> inline_style_sources(std::string_view document) {
  // The search runs on a lowercased copy so <STYLE> matches too. The hashed text is cut from the
  // original at the same offsets, which works because lowercasing byte by byte keeps every offset.
  std::string lower(document);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::vector<std::string> sources;
  constexpr std::string_view kOpen = "<style";
  for (std::size_t at = lower.find(kOpen); at != std::string::npos; at = lower.find(kOpen, at)) {
    const std::size_t name_end = at + kOpen.size();
    at = name_end;
    if (name_end < lower.size() && !std::isspace(static_cast<unsigned char>(lower[name_end])) &&
        lower[name_end] != '>') {
      continue;  // <stylesheet…> or the like
    }
    const std::size_t text_begin = lower.find('>', name_end);
    if (text_begin == std::string::npos) break;
    const std::size_t text_end = lower.find("</style", text_begin + 1);
    if (text_end == std::string::npos) break;
    std::string source = sha256_source(document.substr(text_begin + 1, text_end - text_begin - 1));
    // Identical style blocks give one source, so the policy lists each hash once.
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(std::move(source));
    at = text_end;
  }
  return sources;
}

}  // namespace

std::string client_api_origin(std::string_view api_base_url) {
  std::string_view address = trimmed(api_base_url);
  if (address.empty()) address = kLocalServer;
  if (!is_http_address(address)) {
    throw std::invalid_argument("the client's API address is not an http:// or https:// address: " +
                                std::string(address));
  }
  return *origin_of(address);
}

std::string content_security_policy(std::string_view api_origin, std::string_view document) {
  const std::string api(api_origin);
  // The live channels are WebSockets to the same host as the API.
  const std::string live = (api.starts_with("https://") ? "wss://" + api.substr(8) : "ws://" + api.substr(7));
  std::string styles = "'self'";
  // sodium_init must succeed before the hashing below. Calling it for every document is allowed,
  // since later calls only report that it was already done.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  for (const std::string& source : inline_style_sources(document)) styles += " " + source;
  return "default-src 'self'; script-src 'self'; style-src " + styles + "; img-src 'self' data: blob: " + api +
         "; font-src 'self'; connect-src 'self' " + api + " " + live +
         "; object-src 'none'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";
}

std::vector<Header> ResponsePolicy::headers_for(std::string_view content_type, std::string_view body) const {
  std::vector<Header> headers = {
      {"Referrer-Policy", "no-referrer"},
      {"X-Content-Type-Options", "nosniff"},
      {"X-Frame-Options", "DENY"},
  };
  // starts_with leaves the parameters optional, so both text/html and text/html; charset=utf-8 get
  // the policy.
  if (content_type.starts_with("text/html")) {
    headers.emplace_back("Content-Security-Policy", content_security_policy(api_origin_, body));
  }
  return headers;
}

}  // namespace matwise
