/*
 * Pure helpers for upload addresses: picture types by name and by leading bytes, Content-Type
 * parsing, the format and making of storage keys, and the HMAC over an address's terms. The file
 * store uses them on both the signing side and the receiving side, so a change here affects both
 * at once.
 */
#include "files/signing.hpp"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "auth/crypto.hpp"

namespace matwise::files {

bool is_picture_type(std::string_view t) { return t == "image/jpeg" || t == "image/png" || t == "image/webp"; }

std::optional<std::string> sniff_picture_type(std::string_view b) {
  // JPEG needs 3 leading bytes, PNG 8 and WebP 12, with four bytes skipped between its two
  // markers; shorter input answers nothing.
  if (b.size() >= 3 && b.substr(0, 3) == "\xFF\xD8\xFF") return "image/jpeg";
  if (b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1A\n") return "image/png";
  if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP") return "image/webp";
  return std::nullopt;
}

std::string media_type(std::string_view header) {
  // For "Image/PNG; charset=x" the part before ';' is "Image/PNG", which is trimmed and
  // lower-cased to "image/png"; with no ';' the whole header is used.
  auto end = header.find(';');
  auto t = header.substr(0, end);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  std::string out(t);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool is_storage_key(std::string_view key) {
  // Exactly 32 characters from 0-9 and a-f; upper-case hex is refused, so each key has only one
  // spelling.
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string make_storage_key() { return auth::random_hex(16); }

std::string upload_signature(std::string_view secret, std::string_view method, std::string_view path,
                             std::string_view content_type, std::uint64_t max_bytes, std::int64_t expires) {
  // Newlines cannot occur in any term (a method, a server-made path, a
  // checked type, numbers), so the joined text is unambiguous.
  std::string message;
  // The terms are joined in a fixed order, one per line: method, path, type, max and expires.
  message.append(method).append("\n").append(path).append("\n").append(content_type).append("\n");
  message.append(std::to_string(max_bytes)).append("\n").append(std::to_string(expires));
  const auto mac = auth::hmac_sha256(secret, message);
  // sodium_bin2hex writes two digits per byte plus a terminating NUL, hence the extra byte that is
  // dropped afterwards.
  std::string hex(mac.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(mac.data()), mac.size());
  hex.pop_back();
  return hex;
}

}  // namespace matwise::files
