#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

// The second factor: a TOTP secret kept encrypted, eight single-use backup
// codes kept as keyed hashes, and the short-lived sign-in challenges.
namespace matwise::auth::mfa {

inline constexpr int kBackupCodeCount = 8;
inline constexpr int kBackupCodeDigits = 8;
inline constexpr std::int64_t kChallengeSeconds = 5 * 60;

enum class State { none, pending, enabled };
State state(db::Connection& c, std::int64_t user_id);

struct Setup {
  std::string secret_base32;
  std::vector<std::string> backup_codes;
};

// A fresh secret and fresh backup codes, replacing an unfinished set-up.
// Inert until confirm_setup accepts a code made from it.
Setup begin_setup(db::Connection& c, std::int64_t user_id, std::string_view key);

// Enables a pending set-up when `code` is a current TOTP code of its secret.
bool confirm_setup(db::Connection& c, std::int64_t user_id, std::string_view code, std::string_view key);

// For an enabled second factor: a TOTP code not used before, or an unused
// backup code (which is then spent).
bool check_code(db::Connection& c, std::int64_t user_id, std::string_view code, std::string_view key);

void remove(db::Connection& c, std::int64_t user_id);

std::string create_challenge(db::Connection& c, std::int64_t user_id);
// The user of a challenge that is unused and unexpired.
std::optional<std::int64_t> challenge_user(db::Connection& c, std::string_view token);
// Spends it; false when someone spent it first.
bool consume_challenge(db::Connection& c, std::string_view token);

// For the demo account: set up and enabled at once, answering the secret.
std::string enable_with_new_secret(db::Connection& c, std::int64_t user_id, std::string_view key);

}  // namespace matwise::auth::mfa
