#include "auth/throttle.hpp"

#include "db/time.hpp"

namespace matwise::auth::throttle {
namespace {

using Clock = std::chrono::system_clock;

constexpr const char* kCount = R"(
  INSERT INTO auth_throttles (key, window_start, failures, updated_at) VALUES (?, ?, 1, ?)
  ON CONFLICT (key) DO UPDATE SET
    failures = CASE WHEN auth_throttles.window_start <= ? THEN 1 ELSE auth_throttles.failures + 1 END,
    window_start = CASE WHEN auth_throttles.window_start <= ? THEN excluded.window_start
                        ELSE auth_throttles.window_start END,
    updated_at = excluded.updated_at
  RETURNING failures)";

// The lock starts a fresh window, so the first failure after it does not lock again at once.
constexpr const char* kLock =
    "UPDATE auth_throttles SET locked_until = ?, failures = 0, window_start = ?, updated_at = ? WHERE key = ?";

}  // namespace

std::string key(const Rule& rule, std::string_view subject) {
  return std::string(rule.action) + ":" + std::string(subject);
}

std::optional<long> locked_for(db::Connection& c, const std::vector<std::string>& keys) {
  const auto now = Clock::now();
  std::optional<long> longest;
  for (const auto& k : keys) {
    auto row = c.query_one("SELECT locked_until FROM auth_throttles WHERE key = ? AND locked_until > ?",
                           {k, db::format_utc(now)});
    if (!row) continue;
    const auto until = db::parse_utc(row->text("locked_until"));
    if (!until) continue;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*until - now).count();
    const long secs = static_cast<long>((ms + 999) / 1000);
    if (!longest || secs > *longest) longest = secs;
  }
  return longest;
}

std::optional<long> record(db::Connection& c, const Rule& rule, std::string_view subject) {
  const auto now = Clock::now();
  const auto now_text = db::format_utc(now);
  const auto cutoff = db::format_utc(now - rule.window);
  const auto k = key(rule, subject);
  auto row = c.query_one(kCount, {k, now_text, now_text, cutoff, cutoff});
  if (!row || row->int64("failures") < rule.max_failures) return std::nullopt;
  c.execute(kLock, {db::format_utc(now + rule.lock), now_text, now_text, k});
  return static_cast<long>(rule.lock.count());
}

void clear(db::Connection& c, const Rule& rule, std::string_view subject) {
  c.execute("DELETE FROM auth_throttles WHERE key = ?", {key(rule, subject)});
}

std::string format_wait(long seconds) {
  if (seconds < 60) return "1m";
  if (seconds % 3600 == 0) return std::to_string(seconds / 3600) + "h";
  const auto minutes = seconds / 60, rest = seconds % 60;
  return std::to_string(minutes) + "m" + (rest ? std::to_string(rest) + "s" : "");
}

http::ApiError rate_limited(long seconds) {
  http::ApiError e(429, "rate_limited", {"errors.rate_limited", {{"wait", format_wait(seconds)}}});
  e.with_header("Retry-After", std::to_string(seconds));
  return e;
}

void ensure_unlocked(db::Database& db, const std::vector<std::string>& keys) {
  const auto wait = db.transaction([&](db::Connection& c) { return locked_for(c, keys); }, db::TxMode::read);
  if (wait) throw rate_limited(*wait);
}

}  // namespace matwise::auth::throttle
