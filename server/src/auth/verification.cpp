#include "auth/verification.hpp"

#include <chrono>

#include "auth/crypto.hpp"
#include "db/time.hpp"

namespace matwise::auth::verification {
namespace {

constexpr const char* kVoidUnused =
    "DELETE FROM account_tokens WHERE user_id = ? AND purpose = 'verify_email' AND used_at IS NULL";
constexpr const char* kInsert =
    "INSERT INTO account_tokens (user_id, purpose, token_hash, expires_at) VALUES (?, 'verify_email', ?, ?) "
    "RETURNING id";
constexpr const char* kFind =
    "SELECT user_id, token_hash, expires_at, used_at FROM account_tokens WHERE id = ? AND purpose = 'verify_email'";
constexpr const char* kMarkUsed = "UPDATE account_tokens SET used_at = ? WHERE id = ?";
constexpr const char* kMarkVerified = "UPDATE users SET email_status = 'verified', updated_at = ? WHERE id = ?";

}  // namespace

Link create(db::Connection& c, std::int64_t user_id) {
  c.execute(kVoidUnused, {user_id});
  auto token = random_token();
  const auto expires = db::format_utc(std::chrono::system_clock::now() + std::chrono::hours(kValidHours));
  const auto id = c.query_one(kInsert, {user_id, token_hash(token), expires})->int64("id");
  return {id, std::move(token)};
}

Outcome verify(db::Connection& c, std::int64_t token_id, const std::string& token) {
  auto row = c.query_one(kFind, {token_id});
  if (!row) return Outcome::not_found;
  if (!constant_time_equal(row->text("token_hash"), token_hash(token))) return Outcome::invalid_token;
  if (!row->is_null("used_at")) return Outcome::already_used;
  const auto now = db::now_utc();
  if (row->text("expires_at") <= now) return Outcome::expired;
  c.execute(kMarkUsed, {now, token_id});
  c.execute(kMarkVerified, {now, row->int64("user_id")});
  return Outcome::verified;
}

}  // namespace matwise::auth::verification
