#pragma once

#include <cstdint>
#include <string>

#include "auth/links.hpp"
#include "db/database.hpp"

// E-mail address verification links (account_tokens, purpose verify_email):
// 48 hours, single-use.
namespace matwise::auth::verification {

inline constexpr int kValidHours = 48;
// Links an account may be sent in a day: the sign-up's and three resends,
// the resends the verification reminder offers.
inline constexpr std::int64_t kMailsPerDay = 4;

using Link = links::Link;

// A new link for the user; older unused ones stop working.
Link create(db::Connection& c, std::int64_t user_id);

// Whether the account may be sent another link today.
bool may_send(db::Connection& c, std::int64_t user_id);

enum class Outcome { verified, not_found, invalid_token, already_used, expired };

// Marks the address verified when the link is good; else says why not.
Outcome verify(db::Connection& c, std::int64_t token_id, const std::string& token);

}  // namespace matwise::auth::verification
