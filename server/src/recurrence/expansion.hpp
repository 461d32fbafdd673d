#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "classes/zone.hpp"
#include "util/dates.hpp"

// A rule's sessions on the academy's calendar. Days, weekdays and months are
// counted on the academy-local calendar from the local day of the first
// session, and every session starts at that session's local wall-clock time,
// so an evening class keeps its weekday and its hour across clock changes.
// The semantics are those of an iCalendar RRULE (RFC 5545) with the week
// starting on Monday: a start that the days do not match is no session, and
// a monthly or yearly date a month lacks (the 31st, 29 February) is skipped.
namespace matwise::recurrence {

enum class Frequency { daily, weekly, monthly, yearly };

std::optional<Frequency> frequency_from(std::string_view text);  // any case
std::string_view to_code(Frequency f);

// Weekdays as 0 = Monday … 6 = Sunday.
using Weekdays = std::vector<int>;

struct Pattern {
  Frequency frequency = Frequency::weekly;
  int interval = 1;
  classes::LocalTime start;  // the first session, academy-local
  Weekdays by_day;           // weekly rules; empty: the start's weekday
  std::optional<util::Day> until;  // the last local day, inclusive
  std::optional<int> count;        // sessions counted from the start
};

// Longer counts are cut here, so no rule expands without end.
constexpr int kMaxCount = 10000;

// The local days of the sessions, from the start to `last` inclusive.
std::vector<util::Day> days_until(const Pattern& p, const util::Day& last);

// Whether a session falls on that local day.
bool occurs_on(const Pattern& p, const util::Day& day);

// The first session day on or after `day`, if the rule has one.
std::optional<util::Day> first_on_or_after(const Pattern& p, const util::Day& day);

// The sessions' start instants in [from, to], both inclusive.
std::vector<std::chrono::system_clock::time_point> expand(const Pattern& p, const std::string& zone,
                                                          std::chrono::system_clock::time_point from,
                                                          std::chrono::system_clock::time_point to);

// A session's start on its local day.
std::chrono::system_clock::time_point start_on(const Pattern& p, const std::string& zone, const util::Day& day);

// Day codes "MO" … "SU" as a list, or that list as JSON text; in week order,
// duplicates dropped. Nothing when the value is not such a list.
std::optional<Weekdays> read_by_day(const nlohmann::json& value);
// The stored form "MO,WE" and back; unknown codes are dropped.
std::string by_day_text(const Weekdays& days);
Weekdays by_day_from_text(std::string_view text);
nlohmann::json by_day_json(const Weekdays& days);  // ["MO", "WE"]

}  // namespace matwise::recurrence
