#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "db/database.hpp"
#include "http/context.hpp"

// Sign-in sessions: each one a family of refresh tokens, rotated on every
// use, plus the short-lived access tokens they hand out.
namespace matwise::auth {

inline constexpr std::int64_t kRefreshTokenDays = 30;

struct Tokens {
  std::string access_token;
  std::string refresh_token;
  std::string expires_at;  // of the access token, ISO 8601
};

std::int64_t unix_now();

Tokens start_session(db::Connection& c, std::int64_t user_id, std::string_view secret);

struct Rotation {
  enum class Outcome { rotated, unknown, reused } outcome;
  Tokens tokens;  // when rotated
};

// Swaps a refresh token for a new pair. A token that was already used ends
// its whole session (someone holds a copy), so the caller must commit the
// transaction before answering 401.
Rotation rotate(db::Connection& c, std::string_view refresh_token, std::string_view secret);

void end_session(db::Connection& c, std::int64_t session_id);
// The session a refresh token belongs to, used or not.
std::optional<std::int64_t> session_of(db::Connection& c, std::string_view refresh_token);

// The resolver the dispatcher calls with each bearer token: a valid
// signature, an unexpired token, a live session and a live account.
http::AuthResolver make_resolver(db::Database& db, std::string secret);

// {access_token, token, refresh_token, expires_at}: the older clients read `token`.
nlohmann::json token_json(const Tokens& t);

}  // namespace matwise::auth
