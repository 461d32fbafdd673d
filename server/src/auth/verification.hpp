#pragma once

#include <cstdint>
#include <string>

#include "db/database.hpp"

// E-mail address verification links (account_tokens, purpose verify_email):
// a random token stored as a hash, 48 hours, single-use.
namespace matwise::auth::verification {

inline constexpr int kValidHours = 48;

struct Link {
  std::int64_t id = 0;
  std::string token;  // goes in the mail only
};

// A new link for the user; older unused ones stop working.
Link create(db::Connection& c, std::int64_t user_id);

enum class Outcome { verified, not_found, invalid_token, already_used, expired };

// Marks the address verified when the link is good; else says why not.
Outcome verify(db::Connection& c, std::int64_t token_id, const std::string& token);

}  // namespace matwise::auth::verification
