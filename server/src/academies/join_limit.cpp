/*
 * Guards joining by code with two lockout counters, one keyed by the user id and one by the
 * caller's address. ensure_allowed runs before a code is tried and record_unknown_code after a
 * miss, each in a single transaction.
 */
#include "academies/join_limit.hpp"

#include <algorithm>

#include "auth/lockout.hpp"

namespace matwise::academies::join_limit {
namespace {

using namespace std::chrono_literals;
using auth::lockout::Limit;
constexpr Limit kJoinAccount{"join:account", 10, 15min, 15min, 15min, 0s};
constexpr Limit kJoinAddress{"join:address", 30, 15min, 15min, 15min, 0s};

}  // namespace

void ensure_allowed(db::Database& db, std::string_view key, std::int64_t user_id, const std::string& address) {
  db.transaction([&](db::Connection& c) {
    const auto account = auth::lockout::wait(c, key, kJoinAccount, std::to_string(user_id));
    const auto from = auth::lockout::wait(c, key, kJoinAddress, address);
    // When both counters are locked, the longer wait is the one reported.
    if (account || from) throw auth::lockout::rate_limited(std::max(account.value_or(0), from.value_or(0)));
  });
}

void record_unknown_code(db::Database& db, std::string_view key, std::int64_t user_id, const std::string& address) {
  const auto lock = db.transaction([&](db::Connection& c) {
    const auto account = auth::lockout::count(c, key, kJoinAccount, std::to_string(user_id));
    const auto from = auth::lockout::count(c, key, kJoinAddress, address);
    // Both counters are incremented before choosing; if both lock at once, the account's value is
    // reported.
    return account ? account : from;
  });
  if (lock) throw auth::lockout::rate_limited(*lock);
}

}  // namespace matwise::academies::join_limit
