#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "auth/links.hpp"
#include "db/database.hpp"

// Password reset links (account_tokens, purpose reset_password): one hour,
// single-use, the newest one only.
namespace matwise::auth::password_reset {

inline constexpr std::chrono::minutes kValidFor{60};

links::Link create(db::Connection& c, std::int64_t user_id);

// Replaces the account's password hash. The link proved the mailbox, so a
// pending address counts as verified from now on.
void set_password(db::Connection& c, std::int64_t user_id, const std::string& password_hash);

}  // namespace matwise::auth::password_reset
