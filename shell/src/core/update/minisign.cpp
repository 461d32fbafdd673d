/*
 * Parses minisign public keys and verifies minisign signature files with libsodium. Both entry
 * points accept the file either as plain text or Base64-encoded (file_text), split it with
 * lines_of, and decode its Base64 lines with base64_decode. verify_minisign checks the signature
 * line against the package data, first hashing the data with BLAKE2b-512 for the prehashed "ED"
 * form. It then checks the global signature over the signature bytes plus the trusted comment;
 * every failure throws SignatureError.
 */
#include "core/update/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace matwise::update {
namespace {

// sodium_init may be called repeatedly; only a negative result means failure.
void ensure_sodium() {
  if (sodium_init() < 0) throw SignatureError("libsodium could not be initialised");
}

std::optional<std::string> base64_decode(std::string_view text) {
  ensure_sodium();
  // Decoding always shrinks, so a buffer the size of the input is always large enough.
  std::string out(text.size(), '\0');
  std::size_t len = 0;
  const char* end = nullptr;
  // Whitespace inside the text is skipped. `end` must reach the end of the input, so trailing junk
  // is refused instead of being silently dropped.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                        " \t\r\n", &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(len);
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// Splits at '\n' and strips a trailing '\r'. Empty lines in the middle are kept, a final '\n' adds
// no empty line, and an empty text gives no lines.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The text of a minisign file given either as itself or Base64-encoded.
std::string file_text(std::string_view value) {
  value = trim(value);
  // A plain file starts with the untrusted comment. Otherwise a Base64 decode is tried, and when
  // neither applies the trimmed value is returned as is, for example a bare key line.
  if (starts_with(value, kUntrusted)) return std::string(value);
  if (auto decoded = base64_decode(value); decoded && starts_with(*decoded, kUntrusted)) return *decoded;
  return std::string(value);
}

}  // namespace

// For example, id bytes 01 02 … 08 give "0807060504030201".
std::string key_id_hex(const std::array<std::uint8_t, 8>& id) {
  // minisign prints the id as a little-endian 64-bit number.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 7; i >= 0; --i) {
    out += kHex[id[i] >> 4];
    out += kHex[id[i] & 15];
  }
  return out;
}

PublicKey parse_public_key(std::string_view text) {
  const std::string file = file_text(text);
  std::string_view key_line = file;
  // With the header line present, the key is the second line; otherwise the whole text is taken as
  // the key line.
  if (starts_with(file, kUntrusted)) {
    const auto lines = lines_of(file);
    if (lines.size() < 2) throw SignatureError("the public key has no key line");
    key_line = lines[1];
  }
  const auto raw = base64_decode(trim(key_line));
  // The 42 bytes are a 2-byte algorithm tag, an 8-byte key id and a 32-byte Ed25519 key, copied
  // out below at offsets 2 and 10.
  if (!raw || raw->size() != 2 + 8 + 32) throw SignatureError("the public key is not a minisign public key");
  if (raw->compare(0, 2, "Ed") != 0) throw SignatureError("the public key is not an Ed25519 minisign key");
  PublicKey key;
  std::memcpy(key.key_id.data(), raw->data() + 2, 8);
  std::memcpy(key.key.data(), raw->data() + 10, 32);
  return key;
}

void verify_minisign(const PublicKey& key, std::string_view signature, std::string_view data) {
  ensure_sodium();
  const std::string file = file_text(signature);
  const auto lines = lines_of(file);
  if (lines.size() < 4 || !starts_with(lines[0], kUntrusted) || !starts_with(lines[2], kTrusted)) {
    throw SignatureError("the signature is not a minisign signature file");
  }
  const auto sig = base64_decode(trim(lines[1]));
  // The 74 bytes are the algorithm tag, the key id and a 64-byte signature starting at offset 10.
  if (!sig || sig->size() != 2 + 8 + 64) throw SignatureError("the signature line is malformed");
  const std::string algorithm = sig->substr(0, 2);
  if (algorithm != "Ed" && algorithm != "ED") throw SignatureError("unknown signature algorithm");
  if (std::memcmp(sig->data() + 2, key.key_id.data(), 8) != 0) {
    std::array<std::uint8_t, 8> id{};
    std::memcpy(id.data(), sig->data() + 2, 8);
    throw SignatureError("signed with key " + key_id_hex(id) + ", expected " + key_id_hex(key.key_id));
  }
  const auto* sig_bytes = reinterpret_cast<const unsigned char*>(sig->data() + 10);

  std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
  const unsigned char* message = reinterpret_cast<const unsigned char*>(data.data());
  unsigned long long message_len = data.size();
  // "ED" signs the unkeyed 64-byte BLAKE2b hash of the data, while "Ed" signs the data itself. The
  // static_assert ties the digest size to that 64.
  if (algorithm == "ED") {
    static_assert(crypto_generichash_BYTES_MAX == 64);
    crypto_generichash(digest.data(), digest.size(), message, message_len, nullptr, 0);
    message = digest.data();
    message_len = digest.size();
  }
  if (crypto_sign_verify_detached(sig_bytes, message, message_len, key.key.data()) != 0) {
    throw SignatureError("the signature does not match the package");
  }

  // The trusted comment is signed together with the signature, so neither can
  // be swapped for another file's.
  const std::string_view comment = lines[2].substr(kTrusted.size());
  const auto global = base64_decode(trim(lines[3]));
  if (!global || global->size() != 64) throw SignatureError("the global signature is malformed");
  // The global signature covers the 64 signature bytes followed by the trusted comment with its
  // "trusted comment: " prefix removed.
  std::string signed_part(sig->data() + 10, 64);
  signed_part.append(comment);
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global->data()),
                                  reinterpret_cast<const unsigned char*>(signed_part.data()), signed_part.size(),
                                  key.key.data()) != 0) {
    throw SignatureError("the trusted comment's signature does not match");
  }
}

}  // namespace matwise::update
