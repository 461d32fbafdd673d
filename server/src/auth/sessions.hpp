#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.hpp"
#include "http/context.hpp"

// The sessions table (one row per sign-in) and its refresh tokens, stored as
// hashes. The rules for issuing and rotating them are in tokens.hpp.
namespace matwise::auth {

std::int64_t unix_now();

namespace sessions {

struct RefreshToken {
  std::int64_t id = 0;
  std::int64_t session_id = 0;
  std::int64_t user_id = 0;
  std::string session_started;  // the sign-in, ISO 8601
  std::string expires_at;
  bool used = false;
  bool live = false;  // the session is not ended and the account not deleted
};

std::int64_t create(db::Connection& c, std::int64_t user_id);
// The language of the latest sign-in, which the account's mails follow.
void record_lang(db::Connection& c, std::int64_t user_id, std::string_view lang);
void add_refresh_token(db::Connection& c, std::int64_t session_id, std::string_view token_hash,
                       std::string_view expires_at);
std::optional<RefreshToken> find_refresh_token(db::Connection& c, std::string_view token_hash);
// Marks it used; false when another request used it first.
bool spend_refresh_token(db::Connection& c, std::int64_t id);
void touch(db::Connection& c, std::int64_t session_id);

void end(db::Connection& c, std::int64_t session_id);
// Every live session of the account but `keep` (0 keeps none); answers how many ended.
std::int64_t end_all(db::Connection& c, std::int64_t user_id, std::int64_t keep = 0);

// The session a refresh token belongs to, used or not.
std::optional<std::int64_t> session_of(db::Connection& c, std::string_view token_hash);

}  // namespace sessions

// The resolver the dispatcher calls with each bearer token: a valid
// signature, an unexpired token, a live session and a live account.
http::AuthResolver make_resolver(db::Database& db, std::string secret);

}  // namespace matwise::auth
