#include "auth/mails.hpp"

#include "i18n/messages.hpp"
#include "mail/outbox.hpp"

namespace matwise::auth::mails {
namespace {

std::string greeting_name(const users::User& user) {
  return user.first_name.empty() ? user.email.value_or("") : user.first_name;
}

}  // namespace

std::optional<mail::Mail> verification(const users::User& user, const verification::Link& link,
                                       const std::string& web_app_url) {
  if (!user.email) return std::nullopt;
  const auto url = web_app_url + "/verify-email?id=" + std::to_string(link.id) + "&token=" + link.token;
  return mail::Mail{*user.email, i18n::text(user.lang, "mail.verify.subject"),
                    i18n::text(user.lang, "mail.verify.body",
                               {{"name", greeting_name(user)},
                                {"link", url},
                                {"hours", std::to_string(verification::kValidHours)}})};
}

std::optional<mail::Mail> second_factor_changed(const users::User& user, bool enabled) {
  if (!user.email) return std::nullopt;
  const auto* subject = enabled ? "mail.mfa_enabled.subject" : "mail.mfa_disabled.subject";
  const auto* body = enabled ? "mail.mfa_enabled.body" : "mail.mfa_disabled.body";
  return mail::Mail{*user.email, i18n::text(user.lang, subject),
                    i18n::text(user.lang, body, {{"name", greeting_name(user)}})};
}

void enqueue(db::Connection& c, const std::optional<mail::Mail>& mail) {
  if (mail) mail::enqueue(c, *mail);
}

}  // namespace matwise::auth::mails
