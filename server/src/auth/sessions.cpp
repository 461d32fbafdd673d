#include "auth/sessions.hpp"

#include <chrono>
#include <ctime>

#include "auth/access_token.hpp"
#include "auth/crypto.hpp"
#include "db/time.hpp"

namespace matwise::auth {
namespace {

using Clock = std::chrono::system_clock;

std::string iso(std::int64_t unix_seconds) { return db::format_utc(Clock::from_time_t(unix_seconds)); }

std::string issue_refresh(db::Connection& c, std::int64_t session_id) {
  auto token = random_token();
  c.execute("INSERT INTO refresh_tokens (session_id, token_hash, expires_at) VALUES (?, ?, ?)",
            {session_id, token_hash(token), iso(unix_now() + kRefreshTokenDays * 86400)});
  return token;
}

Tokens issue(db::Connection& c, std::int64_t user_id, std::int64_t session_id, std::string_view secret) {
  const auto now = unix_now();
  AccessClaims claims{user_id, session_id, now, now + kAccessTokenSeconds};
  return {sign_access_token(claims, secret), issue_refresh(c, session_id), iso(claims.expires_at)};
}

}  // namespace

std::int64_t unix_now() { return static_cast<std::int64_t>(std::time(nullptr)); }

Tokens start_session(db::Connection& c, std::int64_t user_id, std::string_view secret) {
  const auto now = db::now_utc();
  auto row = c.query_one("INSERT INTO auth_sessions (user_id, created_at, last_seen_at) VALUES (?, ?, ?) RETURNING id",
                         {user_id, now, now});
  return issue(c, user_id, row->int64("id"), secret);
}

Rotation rotate(db::Connection& c, std::string_view refresh_token, std::string_view secret) {
  auto row = c.query_one(R"(
      SELECT r.id, r.session_id, r.expires_at, r.used_at, s.user_id, s.revoked_at, u.deleted_at
      FROM refresh_tokens r
      JOIN auth_sessions s ON s.id = r.session_id
      JOIN users u ON u.id = s.user_id
      WHERE r.token_hash = ?)",
                         {token_hash(refresh_token)});
  if (!row || !row->is_null("revoked_at") || !row->is_null("deleted_at")) return {Rotation::Outcome::unknown, {}};
  const auto session_id = row->int64("session_id");
  const auto now = db::now_utc();
  if (!row->is_null("used_at")) {
    end_session(c, session_id);
    return {Rotation::Outcome::reused, {}};
  }
  if (row->text("expires_at") <= now) return {Rotation::Outcome::unknown, {}};
  // The guard on used_at makes a concurrent second use lose, as a reuse.
  if (c.execute("UPDATE refresh_tokens SET used_at = ? WHERE id = ? AND used_at IS NULL", {now, row->int64("id")}) != 1) {
    end_session(c, session_id);
    return {Rotation::Outcome::reused, {}};
  }
  c.execute("UPDATE auth_sessions SET last_seen_at = ? WHERE id = ?", {now, session_id});
  return {Rotation::Outcome::rotated, issue(c, row->int64("user_id"), session_id, secret)};
}

void end_session(db::Connection& c, std::int64_t session_id) {
  c.execute("UPDATE auth_sessions SET revoked_at = ? WHERE id = ? AND revoked_at IS NULL", {db::now_utc(), session_id});
}

std::optional<std::int64_t> session_of(db::Connection& c, std::string_view refresh_token) {
  auto row = c.query_one("SELECT session_id FROM refresh_tokens WHERE token_hash = ?", {token_hash(refresh_token)});
  if (!row) return std::nullopt;
  return row->int64("session_id");
}

http::AuthResolver make_resolver(db::Database& db, std::string secret) {
  return [&db, secret = std::move(secret)](std::string_view token) -> std::optional<http::Caller> {
    const auto claims = verify_access_token(token, secret, unix_now());
    if (!claims) return std::nullopt;
    auto row = db.query_one(R"(
        SELECT u.is_admin FROM auth_sessions s JOIN users u ON u.id = s.user_id
        WHERE s.id = ? AND s.user_id = ? AND s.revoked_at IS NULL AND u.deleted_at IS NULL)",
                            {claims->session_id, claims->user_id});
    if (!row) return std::nullopt;
    return http::Caller{claims->user_id, row->boolean("is_admin"), claims->session_id};
  };
}

nlohmann::json token_json(const Tokens& t) {
  return {{"access_token", t.access_token},
          {"token", t.access_token},
          {"refresh_token", t.refresh_token},
          {"expires_at", t.expires_at}};
}

}  // namespace matwise::auth
