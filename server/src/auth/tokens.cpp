/*
 * Issues and renews a session's access and refresh tokens. start_session creates the session row
 * and issues the first pair. rotate looks up the presented refresh token by hash, ends the session
 * when the token was reused or the session reached its lifetime, spends the token, and issues a
 * new pair under the same session. Every pair is computed from the session's original start, so
 * renewals never push back its end. Only the hash of a refresh token is stored; the plain token
 * goes back to the caller.
 */
#include "auth/tokens.hpp"

#include <algorithm>
#include <chrono>

#include "auth/access_token.hpp"
#include "auth/crypto.hpp"
#include "auth/sessions.hpp"
#include "db/time.hpp"

namespace matwise::auth {
namespace {

using Clock = std::chrono::system_clock;

std::string iso(std::int64_t unix_seconds) { return db::format_utc(Clock::from_time_t(unix_seconds)); }

std::int64_t unix_of(std::string_view iso_text) {
  const auto tp = db::parse_utc(iso_text);
  // An unreadable start is treated as long past: the session ends.
  if (!tp) return 0;
  return std::chrono::duration_cast<std::chrono::seconds>(tp->time_since_epoch()).count();
}

Tokens issue(db::Connection& c, std::int64_t user_id, std::int64_t session_id, std::int64_t started,
             const Context& ctx) {
  const auto now = unix_now();
  const auto e = expiry(now, started, ctx.session_max_days);
  auto refresh = random_token();
  sessions::add_refresh_token(c, session_id, token_hash(refresh), iso(e.refresh));
  const AccessClaims claims{user_id, session_id, now, e.access};
  // refresh_seconds is the refresh token's remaining life; with 30 days to run it is 2592000.
  return {sign_access_token(claims, ctx.token_secret), std::move(refresh), iso(e.access), e.refresh - now};
}

}  // namespace

Expiry expiry(std::int64_t now, std::int64_t started, int session_max_days) {
  Expiry e;
  // Example: started at 1000 with 30 days gives session_end 2593000; a pair issued at 2590000 has
  // its refresh cut from 30 days to 3000 seconds.
  e.session_end = started + std::int64_t{session_max_days} * 86400;
  e.access = std::min(now + kAccessTokenSeconds, e.session_end);
  e.refresh = std::min(now + kRefreshTokenDays * 86400, e.session_end);
  return e;
}

Tokens start_session(db::Connection& c, std::int64_t user_id, const Context& ctx) {
  const auto started = unix_now();
  return issue(c, user_id, sessions::create(c, user_id), started, ctx);
}

Rotation rotate(db::Connection& c, std::string_view refresh_token, const Context& ctx) {
  const auto token = sessions::find_refresh_token(c, token_hash(refresh_token));
  // The user id is reported whenever the token was found, even when its session is dead.
  if (!token || !token->live) return {Rotation::Outcome::unknown, {}, token ? token->user_id : 0};
  const auto user_id = token->user_id;
  if (token->used) {
    sessions::end(c, token->session_id);
    return {Rotation::Outcome::reused, {}, user_id};
  }
  // Both sides are ISO 8601 UTC text from the db time helpers, so comparing the strings compares
  // the times.
  if (token->expires_at <= db::now_utc()) return {Rotation::Outcome::unknown, {}, user_id};
  const auto started = unix_of(token->session_started);
  if (expiry(unix_now(), started, ctx.session_max_days).session_end <= unix_now()) {
    sessions::end(c, token->session_id);
    return {Rotation::Outcome::ended, {}, user_id};
  }
  // A false answer means another request spent the token between the lookup and now, which is
  // treated like reuse.
  if (!sessions::spend_refresh_token(c, token->id)) {
    sessions::end(c, token->session_id);
    return {Rotation::Outcome::reused, {}, user_id};
  }
  sessions::touch(c, token->session_id);
  // The original start is passed on, so the new pair keeps the session's first end time.
  return {Rotation::Outcome::rotated, issue(c, user_id, token->session_id, started, ctx), user_id};
}

}  // namespace matwise::auth
