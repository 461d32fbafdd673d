#pragma once

#include <optional>
#include <string>

#include "auth/context.hpp"
#include "auth/verification.hpp"
#include "mail/mailer.hpp"
#include "users/store.hpp"

// The mails the account procedures send, in the user's language.
namespace matwise::auth::mails {

// The link to confirm the address; nothing when the account has no address.
std::optional<mail::Mail> verification(const users::User& user, const verification::Link& link,
                                       const std::string& web_app_url);

// Tells the account owner that the second factor was turned on or off.
std::optional<mail::Mail> second_factor_changed(const users::User& user, bool enabled);

// Sends after the transaction committed. A failure is logged and swallowed:
// the change is made, and the user can ask for another link.
void send(const Context& ctx, const std::optional<mail::Mail>& mail, std::int64_t user_id);

}  // namespace matwise::auth::mails
