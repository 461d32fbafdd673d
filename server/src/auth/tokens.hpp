#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "auth/context.hpp"
#include "db/database.hpp"

// Issuing and renewing the tokens of a session. Refresh tokens are rotated on
// every use; a token used twice means someone holds a copy, so its whole
// session ends. No session outlives its sign-in by more than
// Context::session_max_days, however often it is renewed.
namespace matwise::auth {

inline constexpr std::int64_t kRefreshTokenDays = 30;

struct Tokens {
  std::string access_token;
  std::string refresh_token;
  std::string expires_at;             // of the access token, ISO 8601
  std::int64_t refresh_seconds = 0;   // how long the refresh token lasts (the cookie's Max-Age)
};

// When the tokens issued at `now` for a session started at `started` expire
// (Unix seconds): their usual spans, cut at the session's end.
struct Expiry {
  std::int64_t access = 0;
  std::int64_t refresh = 0;
  std::int64_t session_end = 0;
};
Expiry expiry(std::int64_t now, std::int64_t started, int session_max_days);

// A new session for the account, with its first pair.
Tokens start_session(db::Connection& c, std::int64_t user_id, const Context& ctx);

struct Rotation {
  // unknown: no such token, an ended session or an expired token; reused: a
  // used token came back and its session is now ended; ended: the session
  // reached its lifetime and is now ended.
  enum class Outcome { rotated, unknown, reused, ended } outcome;
  Tokens tokens;             // when rotated
  std::int64_t user_id = 0;  // when the token was found
};

// Swaps a refresh token for a new pair. Ending a session is a write the
// caller must commit before answering 401.
Rotation rotate(db::Connection& c, std::string_view refresh_token, const Context& ctx);

}  // namespace matwise::auth
