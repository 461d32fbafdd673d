#pragma once

#include <optional>
#include <string>

#include "auth/links.hpp"
#include "db/database.hpp"
#include "mail/message.hpp"
#include "users/store.hpp"

// The mails the account procedures send, in the user's language, queued in
// the outbox inside the transaction of the change they tell about. Each has
// a plain-text body and the same text as HTML, its link made a button.
namespace matwise::auth::mails {

// The link to confirm the address; nothing when the account has no address.
std::optional<mail::Mail> verification(const users::User& user, const links::Link& link,
                                       const std::string& web_app_url);

// The link to choose a new password.
std::optional<mail::Mail> password_reset(const users::User& user, const links::Link& link,
                                         const std::string& web_app_url);

// The code (and the same as a link) that proves a new address; it goes to
// that address.
mail::Mail email_change_code(const users::User& user, const std::string& new_email, const links::Link& link,
                             const std::string& code, const std::string& web_app_url);

// Tells the old address that the account now signs in with another one.
std::optional<mail::Mail> email_changed(const users::User& before, const std::string& new_email);

// Tells the account owner that the second factor was turned on or off.
std::optional<mail::Mail> second_factor_changed(const users::User& user, bool enabled);

// Queues it in the caller's transaction: it leaves when that commits.
void enqueue(db::Connection& c, const std::optional<mail::Mail>& mail);

// The HTML alternative of a plain body: paragraphs at blank lines, and the
// paragraph that is exactly `link` (if any) as a button to it.
std::string html_of(const std::string& body, const std::string& link);

}  // namespace matwise::auth::mails
