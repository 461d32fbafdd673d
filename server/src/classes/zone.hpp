#pragma once

#include <chrono>
#include <string>

#include "util/dates.hpp"

// Academy-local calendar days as UTC instants. The standard library of the
// compilers we build with has no time zone database, so the zone's offsets
// are read from the system's compiled zone files (Debian's tzdata).
namespace matwise::classes {

// The instant a day starts in the zone (local midnight; on a day whose
// midnight is skipped by a clock change, the first instant of that day). An
// unknown zone counts as UTC.
std::chrono::system_clock::time_point local_day_start(const std::string& zone, const util::Day& day);

// The day after.
util::Day next_day(const util::Day& day);

// A wall-clock reading in the zone.
struct LocalTime {
  util::Day day;
  std::chrono::seconds time_of_day{0};
};
LocalTime local_time(const std::string& zone, std::chrono::system_clock::time_point at);

// The instant a wall-clock time of a local day names. A time the spring
// change skips is read with the offset before the change (02:30 becomes
// 03:30), a time the autumn change repeats is its first passage.
std::chrono::system_clock::time_point local_instant(const std::string& zone, const util::Day& day,
                                                    std::chrono::seconds time_of_day);

}  // namespace matwise::classes
