/*
 * Keeps sign-in sessions and their hashed refresh tokens in the database, and builds the resolver
 * that turns a bearer token into a caller. Each function runs one fixed SQL statement on a
 * connection it is given, so any transaction belongs to the caller. A refresh token is looked up
 * by hash and joined to its session and account, so one read shows whether it was spent and
 * whether its session and account are still live. Spending is a conditional update, so only one
 * request can spend a token. The resolver checks the signed access token first and only then asks
 * the database whether the session and account are still live.
 */
#include "auth/sessions.hpp"

#include <ctime>

#include "auth/access_token.hpp"
#include "db/time.hpp"

namespace matwise::auth {
namespace sessions {
namespace {

// Both timestamps get the same value, so a new session's last_seen_at equals its created_at;
// RETURNING hands back the new id for the caller to attach tokens to.
constexpr const char* kCreate =
    "INSERT INTO auth_sessions (user_id, created_at, last_seen_at) VALUES (?, ?, ?) RETURNING id";

constexpr const char* kRecordLang = "UPDATE users SET lang = ? WHERE id = ?";

constexpr const char* kAddRefreshToken =
    "INSERT INTO refresh_tokens (session_id, token_hash, expires_at) VALUES (?, ?, ?)";

// The inner joins mean that a token whose session or user row is gone reads the same as an unknown
// hash.
constexpr const char* kFindRefreshToken = R"(
  SELECT r.id, r.session_id, r.expires_at, r.used_at, s.user_id, s.created_at AS session_started,
         s.revoked_at, u.deleted_at
  FROM refresh_tokens r
  JOIN auth_sessions s ON s.id = r.session_id
  JOIN users u ON u.id = s.user_id
  WHERE r.token_hash = ?)";

// The guard on used_at makes a concurrent second use lose.
constexpr const char* kSpendRefreshToken = "UPDATE refresh_tokens SET used_at = ? WHERE id = ? AND used_at IS NULL";

constexpr const char* kTouch = "UPDATE auth_sessions SET last_seen_at = ? WHERE id = ?";

// The revoked_at IS NULL guard keeps the first end time when a session is ended more than once.
constexpr const char* kEnd = "UPDATE auth_sessions SET revoked_at = ? WHERE id = ? AND revoked_at IS NULL";

constexpr const char* kEndAll =
    "UPDATE auth_sessions SET revoked_at = ? WHERE user_id = ? AND id <> ? AND revoked_at IS NULL";

constexpr const char* kSessionOf = "SELECT session_id FROM refresh_tokens WHERE token_hash = ?";

}  // namespace

std::int64_t create(db::Connection& c, std::int64_t user_id) {
  const auto now = db::now_utc();
  // An INSERT with RETURNING yields exactly one row, so the result is read without a check.
  return c.query_one(kCreate, {user_id, now, now})->int64("id");
}

void record_lang(db::Connection& c, std::int64_t user_id, std::string_view lang) {
  c.execute(kRecordLang, {lang, user_id});
}

void add_refresh_token(db::Connection& c, std::int64_t session_id, std::string_view token_hash,
                       std::string_view expires_at) {
  c.execute(kAddRefreshToken, {session_id, token_hash, expires_at});
}

std::optional<RefreshToken> find_refresh_token(db::Connection& c, std::string_view token_hash) {
  auto row = c.query_one(kFindRefreshToken, {token_hash});
  if (!row) return std::nullopt;
  RefreshToken t;
  t.id = row->int64("id");
  t.session_id = row->int64("session_id");
  t.user_id = row->int64("user_id");
  t.session_started = row->text("session_started");
  t.expires_at = row->text("expires_at");
  // Expiry is not judged here; rotate compares expires_at against the current time itself.
  t.used = !row->is_null("used_at");
  // A session ended or an account deleted makes the token dead, whatever its own expiry.
  t.live = row->is_null("revoked_at") && row->is_null("deleted_at");
  return t;
}

bool spend_refresh_token(db::Connection& c, std::int64_t id) {
  // execute answers the number of rows changed: 1 only when this call turned used_at from null to
  // a time, and 0 when the token was already spent or its id matched nothing.
  return c.execute(kSpendRefreshToken, {db::now_utc(), id}) == 1;
}

void touch(db::Connection& c, std::int64_t session_id) { c.execute(kTouch, {db::now_utc(), session_id}); }

void end(db::Connection& c, std::int64_t session_id) { c.execute(kEnd, {db::now_utc(), session_id}); }

std::int64_t end_all(db::Connection& c, std::int64_t user_id, std::int64_t keep) {
  // Sessions that were already revoked are not counted, because the guard in kEndAll skips them.
  return c.execute(kEndAll, {db::now_utc(), user_id, keep});
}

std::optional<std::int64_t> session_of(db::Connection& c, std::string_view token_hash) {
  auto row = c.query_one(kSessionOf, {token_hash});
  if (!row) return std::nullopt;
  // Neither used_at nor revocation is checked, so spent tokens and tokens of ended sessions still
  // name their session.
  return row->int64("session_id");
}

}  // namespace sessions

namespace {

// Matching on both the session id and the user id means a token whose session belongs to another
// account finds no row.
constexpr const char* kResolveCaller = R"(
  SELECT u.is_admin FROM auth_sessions s JOIN users u ON u.id = s.user_id
  WHERE s.id = ? AND s.user_id = ? AND s.revoked_at IS NULL AND u.deleted_at IS NULL)";

}  // namespace

// Wall-clock Unix seconds, shared by token verification here and token issuing in tokens.cpp.
std::int64_t unix_now() { return static_cast<std::int64_t>(std::time(nullptr)); }

http::AuthResolver make_resolver(db::Database& db, std::string secret) {
  // db is captured by reference, so the Database must outlive the resolver; the secret is moved
  // into the closure.
  return [&db, secret = std::move(secret)](std::string_view token) -> std::optional<http::Caller> {
    // A bad signature or an expired token is turned away before any query runs.
    const auto claims = verify_access_token(token, secret, unix_now());
    if (!claims) return std::nullopt;
    auto row = db.query_one(kResolveCaller, {claims->session_id, claims->user_id});
    if (!row) return std::nullopt;
    // The admin flag comes from the users row on every request, not from the token, so a change to
    // it applies at once.
    return http::Caller{claims->user_id, row->boolean("is_admin"), claims->session_id};
  };
}

}  // namespace matwise::auth
