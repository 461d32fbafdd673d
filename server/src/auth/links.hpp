#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/database.hpp"

// One-time links mailed to an account (account_tokens): a random token of
// which only the hash is kept, valid for a while and spent once. A new link
// of a purpose voids the account's unspent older ones of that purpose; they
// stay as rows (and answer "expired") so the day's mails can be counted.
namespace matwise::auth::links {

inline constexpr std::string_view kVerifyEmail = "verify_email";
inline constexpr std::string_view kResetPassword = "reset_password";

struct Link {
  std::int64_t id = 0;
  std::string token;  // goes in the mail only
};

Link create(db::Connection& c, std::int64_t user_id, std::string_view purpose, std::chrono::seconds valid_for);

// Links of that purpose made for the account in the last 24 hours.
std::int64_t made_today(db::Connection& c, std::int64_t user_id, std::string_view purpose);

enum class Outcome { valid, not_found, invalid_token, already_used, expired };

struct Check {
  Outcome outcome = Outcome::not_found;
  std::int64_t id = 0;
  std::int64_t user_id = 0;  // when found
};

// The link named by its row id (verification links carry it).
Check check_by_id(db::Connection& c, std::int64_t id, std::string_view purpose, std::string_view token);
// The link named by its token alone.
Check check_by_token(db::Connection& c, std::string_view purpose, std::string_view token);

// Marks it used; false when another request spent it first.
bool spend(db::Connection& c, std::int64_t id);

}  // namespace matwise::auth::links
