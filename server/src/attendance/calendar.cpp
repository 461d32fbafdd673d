/*
 * Date arithmetic for the attendance figures. Each util::Day is converted to a std::chrono
 * sys_days, shifted or subtracted there and converted back, so month lengths and leap years come
 * from the standard library. ISO weeks are derived from the weekday and the Thursday of the week.
 * The span counts and the lists of week or month starts build on monday_of and plain year and
 * month arithmetic.
 */
#include "attendance/calendar.hpp"

#include <chrono>
#include <cmath>

namespace matwise::attendance {
namespace {

using namespace std::chrono;

sys_days to_sys(const util::Day& d) {
  return sys_days{year_month_day{year(d.year), month(static_cast<unsigned>(d.month)), day(static_cast<unsigned>(d.day))}};
}

util::Day from_sys(sys_days s) {
  const year_month_day ymd{s};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace

util::Day add_days(const util::Day& d, int n) { return from_sys(to_sys(d) + days(n)); }

int days_between(const util::Day& a, const util::Day& b) { return static_cast<int>((to_sys(b) - to_sys(a)).count()); }

// iso_encoding numbers Monday 1 through Sunday 7, so subtracting 1 gives Monday 0 through Sunday
// 6.
int weekday(const util::Day& d) { return static_cast<int>(std::chrono::weekday(to_sys(d)).iso_encoding()) - 1; }

IsoWeek iso_week(const util::Day& d) {
  // The week belongs to the year of its Thursday.
  const auto thursday = add_days(d, 3 - weekday(d));
  const util::Day jan1{thursday.year, 1, 1};
  // Example: 2021-01-01 is a Friday (weekday 4), so its Thursday is 2020-12-31. That is 365 days
  // after 2020-01-01, and 365 / 7 + 1 = 53, so the day falls in week 53 of 2020.
  return {thursday.year, days_between(jan1, thursday) / 7 + 1};
}

util::Day monday_of(const util::Day& d) { return add_days(d, -weekday(d)); }

util::Day monday_of(const IsoWeek& w) {
  // 4 January is always in week 1.
  return add_days(monday_of(util::Day{w.year, 1, 4}), (w.week - 1) * 7);
}

// 28 December always lies in the last ISO week of its year.
int weeks_in_iso_year(int year) { return iso_week(util::Day{year, 12, 28}).week; }

int weeks_touched(const DaySpan& s) {
  if (s.last < s.first) return 1;
  // Example: Wednesday 2024-01-03 to Monday 2024-01-15 has the Mondays 1 and 15 January, which are
  // 14 days apart, so 14 / 7 + 1 = 3 weeks.
  return days_between(monday_of(s.first), monday_of(s.last)) / 7 + 1;
}

int months_touched(const DaySpan& s) {
  if (s.last < s.first) return 1;
  // Example: November 2023 to February 2024 gives 1 * 12 + 2 - 11 + 1 = 4 months.
  return (s.last.year - s.first.year) * 12 + s.last.month - s.first.month + 1;
}

int years_touched(const DaySpan& s) {
  if (s.last < s.first) return 1;
  return s.last.year - s.first.year + 1;
}

std::vector<util::Day> week_starts(const DaySpan& s) {
  std::vector<util::Day> out;
  for (auto d = monday_of(s.first); !(s.last < d); d = add_days(d, 7)) out.push_back(d);
  return out;
}

std::vector<util::Day> month_starts(const DaySpan& s) {
  std::vector<util::Day> out;
  for (util::Day d{s.first.year, s.first.month, 1}; !(s.last < d);
       d = d.month == 12 ? util::Day{d.year + 1, 1, 1} : util::Day{d.year, d.month + 1, 1}) {
    out.push_back(d);
  }
  return out;
}

double one_decimal(double numerator, double denominator) {
  if (denominator <= 0) return 0;
  // Example: 7 / 3 = 2.333…, times 10 is 23.33, which rounds to 23 and gives 2.3.
  return std::round(numerator / denominator * 10) / 10;
}

}  // namespace matwise::attendance
