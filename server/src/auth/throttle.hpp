#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

// The lockout counters and the known sign-in addresses, in the database so
// every instance sees the same. Subjects arrive hashed (lockout.hpp); the
// rules that decide when to lock live there too.
namespace matwise::auth::throttle {

using Clock = std::chrono::system_clock;

struct Count {
  int failures = 0;  // in the current window, this one included
  int locks = 0;     // locks so far
};

// Deletes the counters and known addresses whose time has passed.
void purge(db::Connection& c, Clock::time_point now);

// The latest end among the locks of these subjects still running at `now`.
std::optional<Clock::time_point> locked_until(db::Connection& c, const std::vector<std::string>& subjects,
                                              Clock::time_point now);

// Counts one failure: a window older than `window` starts again at one.
// The row is kept at least until `expires`.
Count count_failure(db::Connection& c, std::string_view subject, Clock::time_point now, std::chrono::seconds window,
                    Clock::time_point expires);

// Locks until `until` and starts a fresh window, so the first failure after
// the lock does not lock again at once.
void lock(db::Connection& c, std::string_view subject, Clock::time_point now, Clock::time_point until,
          Clock::time_point expires);

void clear(db::Connection& c, std::string_view subject);

bool is_known(db::Connection& c, std::string_view subject, Clock::time_point now);
void remember(db::Connection& c, std::string_view subject, Clock::time_point expires);

}  // namespace matwise::auth::throttle
