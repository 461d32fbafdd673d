#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "auth/lockout.hpp"
#include "db/database.hpp"
#include "http/context.hpp"

// Handing an owner-managed account over to the person it stands for: the
// owner names an address, a single-use link goes there (account_tokens,
// purpose managed_transfer, stored hashed), and whoever opens it sets the
// password, which proves the address.
namespace matwise::members::transfer {

inline constexpr int kValidDays = 7;
// One link per member a minute: a mistyped address is fixed at once, a
// loop of clicks mails nobody twenty times.
inline constexpr auth::lockout::Limit kResend{"managed-transfer:member", 1, std::chrono::seconds(60),
                                              std::chrono::seconds(60), std::chrono::seconds(60),
                                              std::chrono::seconds(0)};

struct Settings {
  std::string web_app_url;
  std::string throttle_key;
};

// 400 not_managed, 409 email_in_use, 429 rate_limited. The mail goes in the
// language of the academy's main owner. Older unused links stop working.
void start(db::Database& db, const Settings& settings, const http::Caller& caller, std::int64_t academy_id,
           std::int64_t user_id, const std::string& email);

// Failures answer their code as the message: invalid_token, already_used,
// expired, weak_password; 409 email_in_use when the address was taken since.
void complete(db::Database& db, std::int64_t token_id, const std::string& token, const std::string& password);

}  // namespace matwise::members::transfer
