#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"
#include "http/error.hpp"

// Lockouts after repeated failures, counted in the database so every
// instance sees the same counters.
namespace matwise::auth::throttle {

struct Rule {
  std::string_view action;      // "login:account", "login:address", …
  int max_failures;             // reaching it locks
  std::chrono::seconds window;  // failures older than this are forgotten
  std::chrono::seconds lock;
};

using namespace std::chrono_literals;
inline constexpr Rule kLoginAccount{"login:account", 5, 15min, 15min};
inline constexpr Rule kLoginAddress{"login:address", 20, 15min, 15min};
inline constexpr Rule kMfaAccount{"mfa:account", 5, 15min, 15min};
inline constexpr Rule kMfaAddress{"mfa:address", 20, 15min, 15min};
inline constexpr Rule kSignupAddress{"signup:address", 20, 1h, 1h};
inline constexpr Rule kVerifyMailAccount{"verify-mail:account", 5, 1h, 1h};
inline constexpr Rule kVerifyMailAddress{"verify-mail:address", 20, 1h, 1h};

std::string key(const Rule& rule, std::string_view subject);

// The longest lock still running on any of the keys, in whole seconds (rounded up).
std::optional<long> locked_for(db::Connection& c, const std::vector<std::string>& keys);

// Counts one failure (or one attempt, for actions limited by volume);
// answers the lock in seconds when this one reached the limit.
std::optional<long> record(db::Connection& c, const Rule& rule, std::string_view subject);

void clear(db::Connection& c, const Rule& rule, std::string_view subject);

// "15m30s", "15m", "2h": the forms the client reads. Under a minute rounds up
// to "1m", so nobody is told to come back before the lock ends.
std::string format_wait(long seconds);

// 429 "rate_limited" with Retry-After and the wait in the message.
http::ApiError rate_limited(long seconds);

// Throws rate_limited when any of the keys is locked.
void ensure_unlocked(db::Database& db, const std::vector<std::string>& keys);

}  // namespace matwise::auth::throttle
