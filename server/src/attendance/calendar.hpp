#pragma once

#include <string>
#include <vector>

#include "util/dates.hpp"

// The academy-local calendar the attendance figures are counted on: ISO
// weeks (Monday first; week 1 holds the year's first Thursday), months and
// years of days, with no time zone in sight. Turning a day into an instant
// is classes/zone's job.
namespace matwise::attendance {

util::Day add_days(const util::Day& d, int n);
// Days from a to b (negative when b comes first).
int days_between(const util::Day& a, const util::Day& b);
// 0 = Monday … 6 = Sunday.
int weekday(const util::Day& d);

struct IsoWeek {
  int year = 0, week = 0;
  auto operator<=>(const IsoWeek&) const = default;
};
IsoWeek iso_week(const util::Day& d);
util::Day monday_of(const util::Day& d);
util::Day monday_of(const IsoWeek& w);
// 52 or 53.
int weeks_in_iso_year(int year);

// A stretch of days, both ends included.
struct DaySpan {
  util::Day first, last;
};
// How many ISO weeks, calendar months and calendar years the span touches
// (at least one each; an empty span counts as its first day).
int weeks_touched(const DaySpan& s);
int months_touched(const DaySpan& s);
int years_touched(const DaySpan& s);

// The Mondays of the ISO weeks the span touches, in order.
std::vector<util::Day> week_starts(const DaySpan& s);
// The first days of the months the span touches, in order.
std::vector<util::Day> month_starts(const DaySpan& s);

// A ratio for the figures: one decimal, 0 when there is nothing to divide by.
double one_decimal(double numerator, double denominator);

}  // namespace matwise::attendance
