#pragma once

#include <optional>
#include <string>

#include "auth/verification.hpp"
#include "db/database.hpp"
#include "mail/message.hpp"
#include "users/store.hpp"

// The mails the account procedures send, in the user's language, queued in
// the outbox inside the transaction of the change they tell about.
namespace matwise::auth::mails {

// The link to confirm the address; nothing when the account has no address.
std::optional<mail::Mail> verification(const users::User& user, const verification::Link& link,
                                       const std::string& web_app_url);

// Tells the account owner that the second factor was turned on or off.
std::optional<mail::Mail> second_factor_changed(const users::User& user, bool enabled);

// Queues it in the caller's transaction: it leaves when that commits.
void enqueue(db::Connection& c, const std::optional<mail::Mail>& mail);

}  // namespace matwise::auth::mails
