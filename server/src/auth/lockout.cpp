/*
 * Turns repeated failures into timed locks through throttle, under subjects that are keyed hashes
 * of an action and the typed account, the address or both. An Attempt hashes its subjects once.
 * Callers ask wait before checking the secret, then call fail, or succeed and, when sign-in
 * completes, remember. A counter that reaches max_failures locks for a time that doubles with the
 * subject's earlier locks.
 */
#include "auth/lockout.hpp"

#include <algorithm>

#include "auth/crypto.hpp"
#include "auth/throttle.hpp"

namespace matwise::auth::lockout {
namespace {

std::string hashed(std::string_view key, std::string_view action, std::string_view subject) {
  std::string text(action);
  text += '\n';
  text += subject;
  return subject_hash(key, text);
}

// Whole seconds from now to `until`, rounded up.
long seconds_until(Clock::time_point until, Clock::time_point now) {
  // Rounded up so the client never returns early: 1001 ms left gives (1001 + 999) / 1000 = 2
  // seconds.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
  return static_cast<long>((ms + 999) / 1000);
}

std::optional<long> wait_for(db::Connection& c, const std::vector<std::string>& subjects, Clock::time_point now) {
  const auto until = throttle::locked_until(c, subjects, now);
  if (!until) return std::nullopt;
  return seconds_until(*until, now);
}

std::optional<long> record(db::Connection& c, const Limit& limit, const std::string& subject, Clock::time_point now) {
  // The counter is given an end `memory` past the window, and the lock below an end `memory` past
  // the lock, so a subject that stays quiet for less than `memory` keeps its count of locks.
  // Volume limits have memory 0s and first_lock equal to max_lock, so their lock is fixed.
  const auto n = throttle::count_failure(c, subject, now, limit.window, now + limit.window + limit.memory);
  if (n.failures < limit.max_failures) return std::nullopt;
  const auto length = lock_duration(limit, n.locks);
  throttle::lock(c, subject, now, now + length, now + length + limit.memory);
  return static_cast<long>(length.count());
}

}  // namespace

std::chrono::seconds lock_duration(const Limit& limit, int locks_before) {
  auto length = limit.first_lock;
  // Doubling stops once the cap is reached, so a large locks_before cannot overflow. For the
  // account counter (30s, max 5min) with 4 earlier locks it goes 30, 60, 120, 240, 480, and min
  // returns 300.
  for (int i = 0; i < locks_before && length < limit.max_lock; ++i) length *= 2;
  return std::min(length, limit.max_lock);
}

std::string format_wait(long seconds) {
  if (seconds < 60) return "1m";
  // Whole hours print as hours: 7200 gives "2h", 930 gives "15m30s" and 900 gives "15m".
  if (seconds % 3600 == 0) return std::to_string(seconds / 3600) + "h";
  const auto minutes = seconds / 60, rest = seconds % 60;
  return std::to_string(minutes) + "m" + (rest ? std::to_string(rest) + "s" : "");
}

Attempt::Attempt(std::string_view key, const Scheme& scheme, std::string_view account, std::string_view address,
                 std::optional<std::int64_t> user_id)
    : scheme_(scheme),
      pair_(hashed(key, scheme.pair.action, std::string(account) + "\n" + std::string(address))),
      address_(hashed(key, scheme.address.action, address)),
      account_(hashed(key, scheme.account.action, account)) {
  if (user_id) known_ = hashed(key, "known", std::to_string(*user_id) + "\n" + std::string(address));
}

bool Attempt::known(db::Connection& c, Clock::time_point now) const {
  return known_ && throttle::is_known(c, *known_, now);
}

std::optional<long> Attempt::wait(db::Connection& c, Clock::time_point now) const {
  std::vector<std::string> subjects = {pair_, address_};
  // The pair and address counters always apply. The account counter is skipped from an address the
  // account has already signed in from.
  if (!known(c, now)) subjects.push_back(account_);
  return wait_for(c, subjects, now);
}

std::optional<Lock> Attempt::fail(db::Connection& c, Clock::time_point now) const {
  throttle::purge(c, now);
  std::optional<Lock> longest;
  const auto note = [&](std::optional<long> seconds, const Limit& limit) {
    // Only a strictly longer lock replaces the current one, so on a tie the earlier counter names
    // it. For example, pair 60 and address 900 give a Lock of 900 with the address action.
    if (seconds && (!longest || *seconds > longest->seconds)) longest = Lock{*seconds, limit.action};
  };
  note(record(c, scheme_.pair, pair_, now), scheme_.pair);
  note(record(c, scheme_.address, address_, now), scheme_.address);
  if (!known(c, now)) note(record(c, scheme_.account, account_, now), scheme_.account);
  return longest;
}

// Only the pair counter is cleared; the address and account counts remain.
void Attempt::succeed(db::Connection& c) const { throttle::clear(c, pair_); }

void Attempt::remember(db::Connection& c, Clock::time_point now) const {
  if (known_) throttle::remember(c, *known_, now + kKnownAddressFor);
}

std::optional<long> wait(db::Connection& c, std::string_view key, const Limit& limit, std::string_view subject,
                         Clock::time_point now) {
  return wait_for(c, {hashed(key, limit.action, subject)}, now);
}

std::optional<long> count(db::Connection& c, std::string_view key, const Limit& limit, std::string_view subject,
                          Clock::time_point now) {
  throttle::purge(c, now);
  return record(c, limit, hashed(key, limit.action, subject), now);
}

http::ApiError rate_limited(long seconds) {
  http::ApiError e(429, "rate_limited", {"errors.rate_limited", {{"wait", format_wait(seconds)}}});
  e.with_header("Retry-After", std::to_string(seconds));
  return e;
}

}  // namespace matwise::auth::lockout
