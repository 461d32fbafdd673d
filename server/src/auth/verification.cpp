#include "auth/verification.hpp"

#include <chrono>

#include "auth/crypto.hpp"
#include "db/time.hpp"
#include "http/error.hpp"
#include "i18n/messages.hpp"
#include "users/store.hpp"

namespace matwise::auth::verification {

std::optional<mail::Mail> prepare(db::Connection& c, std::int64_t user_id, const std::string& web_app_url) {
  auto user = users::find_by_id(c, user_id);
  if (!user || !user->email || user->email_status == "verified") return std::nullopt;
  c.execute("DELETE FROM account_tokens WHERE user_id = ? AND purpose = 'verify_email' AND used_at IS NULL",
            {user_id});
  const auto token = random_token();
  const auto expires = db::format_utc(std::chrono::system_clock::now() + std::chrono::hours(kValidHours));
  auto row = c.query_one(
      "INSERT INTO account_tokens (user_id, purpose, token_hash, expires_at) VALUES (?, 'verify_email', ?, ?) "
      "RETURNING id",
      {user_id, token_hash(token), expires});
  const auto link = web_app_url + "/verify-email?id=" + std::to_string(row->int64("id")) + "&token=" + token;
  const auto& lang = user->lang;
  const auto& first = user->first_name;
  return mail::Mail{
      *user->email,
      i18n::text(lang, "mail.verify.subject"),
      i18n::text(lang, "mail.verify.body",
                 {{"name", first.empty() ? *user->email : first},
                  {"link", link},
                  {"hours", std::to_string(kValidHours)}}),
  };
}

void verify(db::Connection& c, std::int64_t token_id, const std::string& token) {
  auto row = c.query_one(
      "SELECT user_id, token_hash, expires_at, used_at FROM account_tokens WHERE id = ? AND purpose = 'verify_email'",
      {token_id});
  if (!row) throw http::ApiError::coded(404, "verification_not_found");
  if (!constant_time_equal(row->text("token_hash"), token_hash(token))) throw http::ApiError::coded(400, "invalid_token");
  if (!row->is_null("used_at")) throw http::ApiError::coded(400, "already_used");
  const auto now = db::now_utc();
  if (row->text("expires_at") <= now) throw http::ApiError::coded(400, "expired");
  c.execute("UPDATE account_tokens SET used_at = ? WHERE id = ?", {now, token_id});
  c.execute("UPDATE users SET email_status = 'verified', updated_at = ? WHERE id = ?", {now, row->int64("user_id")});
}

}  // namespace matwise::auth::verification
