/*
 * Keeps per-subject failure counters, lock deadlines and remembered sign-in addresses in two
 * tables, with every time stored as UTC text from db::format_utc and compared as text in SQL. A
 * failure is recorded by a single upsert that also restarts a stale window and returns the counts;
 * the caller decides from them whether to call lock, which resets the window. locked_until checks
 * several subjects and reports the furthest lock still running. Every row carries an expires_at,
 * and purge deletes the rows past it.
 */
#include "auth/throttle.hpp"

#include "db/time.hpp"

namespace matwise::auth::throttle {
namespace {

constexpr const char* kPurgeThrottles = "DELETE FROM auth_throttles WHERE expires_at <= ?";
constexpr const char* kPurgeKnown = "DELETE FROM auth_known_addresses WHERE expires_at <= ?";

// The locked_until > ? condition drops finished locks in SQL, so a row that outlived its lock
// yields nothing.
constexpr const char* kLockedUntil =
    "SELECT locked_until FROM auth_throttles WHERE subject_hash = ? AND locked_until > ?";

// Parameters: subject, now, expires, now (updated_at), window cutoff ×2.
constexpr const char* kCountFailure = R"(
  INSERT INTO auth_throttles (subject_hash, window_start, failures, locks, expires_at, updated_at)
  VALUES (?, ?, 1, 0, ?, ?)
  ON CONFLICT (subject_hash) DO UPDATE SET
    failures = CASE WHEN auth_throttles.window_start <= ? THEN 1 ELSE auth_throttles.failures + 1 END,
    window_start = CASE WHEN auth_throttles.window_start <= ? THEN excluded.window_start
                        ELSE auth_throttles.window_start END,
    expires_at = CASE WHEN auth_throttles.expires_at > excluded.expires_at THEN auth_throttles.expires_at
                      ELSE excluded.expires_at END,
    updated_at = excluded.updated_at
  RETURNING failures, locks)";

// locks grows by one on each lock, while failures returns to zero and window_start moves to now.
constexpr const char* kLock = R"(
  UPDATE auth_throttles
  SET locked_until = ?, locks = locks + 1, failures = 0, window_start = ?, expires_at = ?, updated_at = ?
  WHERE subject_hash = ?)";

constexpr const char* kClear = "DELETE FROM auth_throttles WHERE subject_hash = ?";

constexpr const char* kIsKnown = "SELECT 1 AS known FROM auth_known_addresses WHERE subject_hash = ? AND expires_at > ?";

// On a repeat, the new expiry replaces the stored one even when it is earlier.
constexpr const char* kRemember = R"(
  INSERT INTO auth_known_addresses (subject_hash, expires_at) VALUES (?, ?)
  ON CONFLICT (subject_hash) DO UPDATE SET expires_at = excluded.expires_at)";

}  // namespace

void purge(db::Connection& c, Clock::time_point now) {
  // One formatted timestamp serves both deletes, so both tables are purged against the same
  // instant.
  const auto t = db::format_utc(now);
  c.execute(kPurgeThrottles, {t});
  c.execute(kPurgeKnown, {t});
}

std::optional<Clock::time_point> locked_until(db::Connection& c, const std::vector<std::string>& subjects,
                                              Clock::time_point now) {
  std::optional<Clock::time_point> latest;
  const auto now_text = db::format_utc(now);
  for (const auto& s : subjects) {
    auto row = c.query_one(kLockedUntil, {s, now_text});
    if (!row) continue;
    // A locked_until that does not parse is passed over rather than ending the scan.
    const auto until = db::parse_utc(row->text("locked_until"));
    // Keeps the furthest end: with locks running until 10:05 and 10:20, the answer is 10:20.
    if (until && (!latest || *until > *latest)) latest = until;
  }
  return latest;
}

Count count_failure(db::Connection& c, std::string_view subject, Clock::time_point now, std::chrono::seconds window,
                    Clock::time_point expires) {
  const auto now_text = db::format_utc(now);
  // Example: at 10:00 with a 15-minute window the cutoff is 09:45, so a row whose window began at
  // 09:45 or earlier restarts at one with window_start 10:00, and a newer one adds one.
  const auto cutoff = db::format_utc(now - window);
  // The parameters follow the placeholders in order: subject, now, expires, now for updated_at,
  // then the cutoff once for each CASE.
  auto row = c.query_one(kCountFailure, {std::string(subject), now_text, db::format_utc(expires), now_text, cutoff, cutoff});
  // An upsert with RETURNING yields exactly one row, whether it inserted or updated.
  return {static_cast<int>(row->int64("failures")), static_cast<int>(row->int64("locks"))};
}

void lock(db::Connection& c, std::string_view subject, Clock::time_point now, Clock::time_point until,
          Clock::time_point expires) {
  const auto now_text = db::format_utc(now);
  c.execute(kLock, {db::format_utc(until), now_text, db::format_utc(expires), now_text, std::string(subject)});
}

void clear(db::Connection& c, std::string_view subject) { c.execute(kClear, {std::string(subject)}); }

bool is_known(db::Connection& c, std::string_view subject, Clock::time_point now) {
  // Only whether a row exists matters; the selected value is never read.
  return c.query_one(kIsKnown, {std::string(subject), db::format_utc(now)}).has_value();
}

void remember(db::Connection& c, std::string_view subject, Clock::time_point expires) {
  c.execute(kRemember, {std::string(subject), db::format_utc(expires)});
}

}  // namespace matwise::auth::throttle
