/*
 * Computes HOTP and TOTP codes with HMAC-SHA1 through OpenSSL, and encodes keys as base32 and
 * otpauth URIs for enrolment. match derives the 30-second step from the given time, computes the
 * codes for the steps just before, at and just after it, and returns the earliest step newer than
 * last_step whose code equals the input. Nothing here reads a clock or storage, so the caller
 * passes in the time and the last accepted step and keeps the step that comes back.
 */
#include "auth/totp.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>

#include "auth/crypto.hpp"

namespace matwise::auth::totp {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

std::string percent_encode(std::string_view s) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    // Letters, digits, '-', '.', '_', '~' and '@' pass through; every other byte becomes %XX in
    // uppercase hex, so a space becomes %20.
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string base32_encode(std::string_view bytes) {
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    // Bits collect in the buffer and 5-bit groups are taken from the top; one input byte yields
    // one character plus a second from its last three bits padded with zeros, and five bytes yield
    // exactly eight characters.
    buffer = (buffer << 8) | c;
    bits += 8;
    while (bits >= 5) {
      out += kAlphabet[(buffer >> (bits - 5)) & 31];
      bits -= 5;
    }
  }
  if (bits > 0) out += kAlphabet[(buffer << (5 - bits)) & 31];
  return out;
}

std::optional<std::string> base32_decode(std::string_view text) {
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char ch : text) {
    if (ch == ' ' || ch == '=') continue;
    const auto pos = kAlphabet.find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
    // Any character outside the alphabet after uppercasing fails the whole decode.
    if (pos == std::string_view::npos) return std::nullopt;
    buffer = (buffer << 5) | static_cast<std::uint32_t>(pos);
    bits += 5;
    // Leftover bits fewer than eight at the end are dropped: two characters give 10 bits, hence
    // one byte.
    if (bits >= 8) {
      out += static_cast<char>((buffer >> (bits - 8)) & 0xFF);
      bits -= 8;
    }
  }
  return out;
}

std::string hotp(std::string_view key, std::uint64_t counter, int digits) {
  unsigned char message[8];
  // The counter is written big-endian into eight bytes, the message layout RFC 4226 specifies.
  for (int i = 7; i >= 0; --i) {
    message[i] = static_cast<unsigned char>(counter & 0xFF);
    counter >>= 8;
  }
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int mac_len = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), message, sizeof message, mac, &mac_len);
  // Dynamic truncation: the low four bits of the last MAC byte pick an offset from 0 to 15, and
  // SHA-1's 20 bytes leave room for the four bytes read from it.
  const int offset = mac[mac_len - 1] & 0x0F;
  // The top bit is masked off, leaving a 31-bit number.
  const std::uint32_t binary = (static_cast<std::uint32_t>(mac[offset] & 0x7F) << 24) |
                               (static_cast<std::uint32_t>(mac[offset + 1]) << 16) |
                               (static_cast<std::uint32_t>(mac[offset + 2]) << 8) | mac[offset + 3];
  std::uint32_t modulo = 1;
  for (int i = 0; i < digits; ++i) modulo *= 10;
  auto code = std::to_string(binary % modulo);
  // Left-pads with zeros: a value of 1234 with six digits becomes "001234".
  return std::string(static_cast<std::size_t>(digits) - code.size(), '0') + code;
}

// Integer division: second 59 falls in step 1 and second 60 starts step 2.
std::int64_t step_at(std::int64_t unix_seconds) { return unix_seconds / kStepSeconds; }

std::string code_at(std::string_view key, std::int64_t unix_seconds, int digits) {
  return hotp(key, static_cast<std::uint64_t>(step_at(unix_seconds)), digits);
}

std::optional<std::int64_t> match(std::string_view key, std::string_view code, std::int64_t now,
                                  std::int64_t last_step) {
  // A code of the wrong length cannot match the six-digit codes hotp produces.
  if (code.size() != kDigits) return std::nullopt;
  const auto current = step_at(now);
  std::optional<std::int64_t> found;
  // Every candidate is computed, so the time taken says nothing about which matched.
  for (std::int64_t step = current - 1; step <= current + 1; ++step) {
    const bool same = constant_time_equal(hotp(key, static_cast<std::uint64_t>(step)), code);
    // The lowest matching step above last_step wins, so a code from the previous step is still
    // taken if that step was not yet used.
    if (same && step > last_step && !found) found = step;
  }
  return found;
}

std::string otpauth_uri(std::string_view issuer, std::string_view account, std::string_view secret_base32) {
  // The secret is inserted unencoded, since base32 text contains only uppercase letters and
  // digits; the fixed parameters restate SHA1, kDigits and kStepSeconds.
  return "otpauth://totp/" + percent_encode(issuer) + ":" + percent_encode(account) +
         "?secret=" + std::string(secret_base32) + "&issuer=" + percent_encode(issuer) +
         "&algorithm=SHA1&digits=6&period=30";
}

}  // namespace matwise::auth::totp
