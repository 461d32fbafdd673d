/*
 * Builds each account mail from i18n subject and body texts filled with their variables, then
 * derives the HTML alternative from the finished plain body. Links are assembled from the web
 * app's base URL, the link's row id or the account's address, and the raw token. Mails to an
 * account's current address come back empty when it has none. The change code always has new_email
 * to go to.
 */
#include "auth/mails.hpp"

#include <cctype>

#include "auth/email_change.hpp"
#include "auth/password_reset.hpp"
#include "auth/verification.hpp"
#include "i18n/messages.hpp"
#include "mail/outbox.hpp"

namespace matwise::auth::mails {
namespace {

std::string greeting_name(const users::User& user) {
  // Falls back to the address when the first name is blank, and to an empty name when there is no
  // address either.
  return user.first_name.empty() ? user.email.value_or("") : user.first_name;
}

// Escapes the five HTML-significant characters, so the text can sit between tags and inside a
// double-quoted attribute such as href.
std::string escape(std::string_view text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string percent_encode(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : s) {
    if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += kHex[ch >> 4];
      out += kHex[ch & 15];
    }
  }
  return out;
}

// Runs of three or more newlines leave stray breaks at a paragraph's edge after the split. For
// example, "a\n\n\nb" splits into "a" and "\nb", and trimming turns the second into "b".
std::string trim_newlines(std::string_view s) {
  while (!s.empty() && (s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

mail::Mail with_link(const std::string& to, const std::string& lang, const char* subject_key, const char* body_key,
                     i18n::Vars vars, const std::string& link) {
  mail::Mail out{to, i18n::text(lang, subject_key), i18n::text(lang, body_key, std::move(vars))};
  // The HTML is made from the body after its variables are filled in, so the paragraph holding the
  // URL can equal `link` exactly.
  out.html = html_of(out.body, link);
  return out;
}

}  // namespace

std::string html_of(const std::string& body, const std::string& link) {
  std::string paragraphs;
  std::string_view rest = body;
  while (!rest.empty()) {
    const auto end = rest.find("\n\n");
    const auto para = trim_newlines(rest.substr(0, end));
    // When no blank line is left, substr up to npos takes the whole rest and the loop ends.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
    if (para.empty()) continue;
    // An empty link never becomes a button, which is how the notices without a link are rendered.
    if (!link.empty() && para == link) {
      paragraphs += "<p style=\"margin:24px 0\"><a href=\"" + escape(link) +
                    "\" style=\"display:inline-block;padding:12px 20px;border-radius:8px;background:#1f4e8c;"
                    "color:#ffffff;text-decoration:none;font-weight:600\">" +
                    escape(link) + "</a></p>\n";
      continue;
    }
    std::string html;
    // Each character is escaped on its own, so a single newline inside a paragraph becomes <br>.
    for (char ch : para) html += ch == '\n' ? std::string("<br>") : escape(std::string_view(&ch, 1));
    paragraphs += "<p style=\"margin:0 0 16px\">" + html + "</p>\n";
  }
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
         "content=\"width=device-width\"></head>\n<body style=\"margin:0;padding:24px;font-family:Helvetica,Arial,"
         "sans-serif;font-size:15px;line-height:1.5;color:#1a1a1a;background:#ffffff\">\n<div "
         "style=\"max-width:560px;margin:0 auto;word-break:break-word\">\n" +
         paragraphs + "</div>\n</body></html>\n";
}

std::optional<mail::Mail> verification(const users::User& user, const links::Link& link,
                                       const std::string& web_app_url) {
  if (!user.email) return std::nullopt;
  // The verification link names its row by id next to the token.
  const auto url = web_app_url + "/verify-email?id=" + std::to_string(link.id) + "&token=" + link.token;
  return with_link(*user.email, user.lang, "mail.verify.subject", "mail.verify.body",
                   {{"name", greeting_name(user)},
                    {"link", url},
                    {"hours", std::to_string(verification::kValidHours)}},
                   url);
}

std::optional<mail::Mail> password_reset(const users::User& user, const links::Link& link,
                                         const std::string& web_app_url) {
  if (!user.email) return std::nullopt;
  // The reset link carries the percent-encoded address instead of a row id.
  const auto url = web_app_url + "/reset-password?email=" + percent_encode(*user.email) + "&token=" + link.token;
  return with_link(*user.email, user.lang, "mail.password_reset.subject", "mail.password_reset.body",
                   {{"name", greeting_name(user)},
                    {"link", url},
                    {"minutes", std::to_string(password_reset::kValidFor.count())}},
                   url);
}

mail::Mail email_change_code(const users::User& user, const std::string& new_email, const links::Link& link,
                             const std::string& code, const std::string& web_app_url) {
  // Sent to new_email, which the caller supplies, so unlike the other builders this one always
  // yields a mail.
  const auto url = web_app_url + "/confirm-email-update?id=" + std::to_string(link.id) + "&token=" + link.token;
  return with_link(new_email, user.lang, "mail.email_change.subject", "mail.email_change.body",
                   {{"name", greeting_name(user)},
                    {"code", code},
                    {"link", url},
                    {"minutes", std::to_string(email_change::kValidFor.count())}},
                   url);
}

std::optional<mail::Mail> email_changed(const users::User& before, const std::string& new_email) {
  if (!before.email) return std::nullopt;
  return with_link(*before.email, before.lang, "mail.email_changed.subject", "mail.email_changed.body",
                   {{"name", greeting_name(before)}, {"email", new_email}}, "");
}

std::optional<mail::Mail> second_factor_changed(const users::User& user, bool enabled) {
  if (!user.email) return std::nullopt;
  const auto* subject = enabled ? "mail.mfa_enabled.subject" : "mail.mfa_disabled.subject";
  const auto* body = enabled ? "mail.mfa_enabled.body" : "mail.mfa_disabled.body";
  return with_link(*user.email, user.lang, subject, body, {{"name", greeting_name(user)}}, "");
}

void enqueue(db::Connection& c, const std::optional<mail::Mail>& mail) {
  // Nothing is queued for an empty mail, so callers can pass the optional results straight in.
  if (mail) mail::enqueue(c, *mail);
}

}  // namespace matwise::auth::mails
