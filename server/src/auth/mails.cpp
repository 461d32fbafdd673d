#include "auth/mails.hpp"

#include <spdlog/spdlog.h>

#include "i18n/messages.hpp"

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
  const std::string prefix = enabled ? "mail.mfa_enabled." : "mail.mfa_disabled.";
  return mail::Mail{*user.email, i18n::text(user.lang, prefix + "subject"),
                    i18n::text(user.lang, prefix + "body", {{"name", greeting_name(user)}})};
}

void send(const Context& ctx, const std::optional<mail::Mail>& mail, std::int64_t user_id) {
  if (!mail) return;
  try {
    ctx.mailer->send(*mail);
  } catch (const std::exception& e) {
    spdlog::error("mail to user {} failed: {}", user_id, e.what());
  }
}

}  // namespace matwise::auth::mails
