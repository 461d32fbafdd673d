#include "academies/join_limit.hpp"

#include "auth/throttle.hpp"

namespace matwise::academies::join_limit {
namespace {

using namespace std::chrono_literals;
constexpr auth::throttle::Rule kJoinAccount{"join:account", 10, 15min, 15min};
constexpr auth::throttle::Rule kJoinAddress{"join:address", 30, 15min, 15min};

}  // namespace

void ensure_allowed(db::Database& db, std::int64_t user_id, const std::string& address) {
  auth::throttle::ensure_unlocked(db, {auth::throttle::key(kJoinAccount, std::to_string(user_id)),
                                       auth::throttle::key(kJoinAddress, address)});
}

void record_unknown_code(db::Database& db, std::int64_t user_id, const std::string& address) {
  const auto lock = db.transaction([&](db::Connection& c) {
    auto a = auth::throttle::record(c, kJoinAccount, std::to_string(user_id));
    auto b = auth::throttle::record(c, kJoinAddress, address);
    return a ? a : b;
  });
  if (lock) throw auth::throttle::rate_limited(*lock);
}

}  // namespace matwise::academies::join_limit
