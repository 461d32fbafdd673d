#pragma once

#include <optional>
#include <string>

#include "db/database.hpp"
#include "mail/mailer.hpp"

// E-mail address verification by a one-time link.
namespace matwise::auth::verification {

inline constexpr int kValidHours = 48;

// A new link for a user whose address is still pending (older unused links
// stop working), as the mail to send once the transaction commits. Nothing
// when the account has no address or is already verified.
std::optional<mail::Mail> prepare(db::Connection& c, std::int64_t user_id, const std::string& web_app_url);

// Marks the address verified; throws the coded failures the link screen reads
// (verification_not_found, invalid_token, already_used, expired).
void verify(db::Connection& c, std::int64_t token_id, const std::string& token);

}  // namespace matwise::auth::verification
