#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace matwise::auth {

// Wraps libsodium; every function here may be called from any thread.

std::string base64url_encode(std::string_view bytes);
std::optional<std::string> base64url_decode(std::string_view text);

// 32 random bytes as base64url: refresh, challenge and link tokens.
std::string random_token();
// `bytes` random bytes as lower-case hex: file names, keys, MIME boundaries.
std::string random_hex(std::size_t bytes);
// A random decimal code of `digits` digits, leading zeros kept.
std::string random_digits(int digits);

// Hex SHA-256 of a high-entropy token; what the database keeps of it.
std::string token_hash(std::string_view token);
// Hex keyed BLAKE2b of a low-entropy secret (an 8-digit backup code), so a
// copy of the database alone does not let anyone try the 10^8 codes.
std::string keyed_hash(std::string_view key, std::string_view secret);
// Hex keyed BLAKE2b naming a lockout subject (an e-mail, an address): rows
// can be found again without holding the subject, and a copy of the table
// cannot be turned back into the addresses by trying them all.
std::string subject_hash(std::string_view key, std::string_view subject);

std::string hmac_sha256(std::string_view key, std::string_view message);
bool constant_time_equal(std::string_view a, std::string_view b);

// Argon2id with libsodium's interactive limits.
std::string hash_password(std::string_view password);
// For the test suites only: hash with libsodium's minimum limits, so the
// hundreds of accounts the tests create cost milliseconds, not seconds. A
// stored hash carries its own limits, so checking passwords is unchanged.
void use_minimal_password_cost_for_tests();
bool verify_password(std::string_view stored_hash, std::string_view password);
// Spends the time of one verification against a hash of nobody's password,
// so an unknown e-mail answers as slowly as a wrong password.
void burn_password_check(std::string_view password);

// XSalsa20-Poly1305 with a 32-byte key derived from `key`; the result is
// base64url(nonce || box). decrypt answers nothing when the text was altered.
std::string encrypt(std::string_view key, std::string_view plain);
std::optional<std::string> decrypt(std::string_view key, std::string_view sealed);

}  // namespace matwise::auth
