#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "db/database.hpp"
#include "http/context.hpp"

// Changing the address an account signs in with. A 6-digit code goes to the
// new address (account_tokens, purpose email_change, hashed, with the new
// address), together with a link that does the same; either proves the new
// mailbox. The old address is told once the change is made.
namespace matwise::auth::email_change {

inline constexpr std::chrono::minutes kValidFor{15};
inline constexpr std::chrono::minutes kBetweenRequests{15};
inline constexpr int kPerDay = 3;
inline constexpr int kMaxAttempts = 5;

// Failures answer their code as the message: email_required,
// invalid_email_format, email_unchanged (400), email_already_in_use (409),
// rate_limited, daily_limit_exceeded (429). Answers the code's deadline.
std::string request(db::Database& db, const std::string& web_app_url, const http::Caller& caller,
                    std::int64_t user_id, const std::string& new_email);

// The newest request's code. Failures: verification_not_found (404),
// already_used (409), expired (410), invalid_code (400; each counts an
// attempt), too_many_attempts (429), email_already_in_use (409).
void confirm_by_code(db::Database& db, const http::Caller& caller, std::int64_t user_id, const std::string& code);

// The mailed link, signed in or not: the same failures, an unknown or
// mistyped link being verification_not_found.
void confirm_by_link(db::Database& db, std::int64_t id, const std::string& token);

}  // namespace matwise::auth::email_change
