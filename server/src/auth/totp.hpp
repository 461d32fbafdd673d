#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Time-based one-time codes (RFC 6238 over RFC 4226, HMAC-SHA1), free of
// storage and clocks so they can be checked against the published vectors.
namespace matwise::auth::totp {

inline constexpr int kStepSeconds = 30;
inline constexpr int kDigits = 6;

// RFC 4648 base32 without padding, as authenticator apps expect.
std::string base32_encode(std::string_view bytes);
// Case-insensitive; spaces and '=' padding are ignored.
std::optional<std::string> base32_decode(std::string_view text);

std::string hotp(std::string_view key, std::uint64_t counter, int digits = kDigits);
std::int64_t step_at(std::int64_t unix_seconds);
std::string code_at(std::string_view key, std::int64_t unix_seconds, int digits = kDigits);

// The step whose code equals `code`, looking one step either side of `now`
// to forgive clock drift, and only at steps after `last_step` so a code is
// accepted once. Nothing when no step fits.
std::optional<std::int64_t> match(std::string_view key, std::string_view code, std::int64_t now,
                                  std::int64_t last_step);

// otpauth://totp/{issuer}:{account}?secret=…&issuer=…, percent-encoded.
std::string otpauth_uri(std::string_view issuer, std::string_view account, std::string_view secret_base32);

}  // namespace matwise::auth::totp
