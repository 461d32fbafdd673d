/*
 * Unit tests for the calendar arithmetic and the check-in rule behind the attendance figures. They
 * cover ISO week numbering, the weeks, months and years a day span touches, one-decimal averages,
 * and the window in which a check-in is accepted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "attendance/calendar.hpp"
#include "attendance/rules.hpp"

namespace matwise::attendance {
namespace {

using util::Day;
using namespace std::chrono_literals;

TEST(AttendanceCalendar, IsoWeeksBelongToTheYearOfTheirThursday) {
  struct Case {
    Day day;
    IsoWeek week;
    Day monday;
  };
  // A week belongs to the year that holds its Thursday. Monday 2024-12-30 is week 1 of 2025
  // because that week's Thursday is 2025-01-02, and Sunday 2021-01-03 is week 53 of 2020.
  for (const auto& c : std::vector<Case>{
           {{2024, 12, 30}, {2025, 1}, {2024, 12, 30}},
           {{2026, 1, 1}, {2026, 1}, {2025, 12, 29}},
           {{2021, 1, 3}, {2020, 53}, {2020, 12, 28}},
           {{2027, 1, 1}, {2026, 53}, {2026, 12, 28}},
           {{2025, 11, 30}, {2025, 48}, {2025, 11, 24}},
           {{2024, 2, 29}, {2024, 9}, {2024, 2, 26}},
       }) {
    EXPECT_EQ(iso_week(c.day), c.week) << c.day.iso();
    EXPECT_EQ(monday_of(c.day), c.monday) << c.day.iso();
    EXPECT_EQ(monday_of(c.week), c.monday) << c.day.iso();
  }
  EXPECT_EQ(weeks_in_iso_year(2025), 52);
  // 2026 starts on a Thursday, which gives it a 53rd week; 2025 starts on a Wednesday and has 52.
  EXPECT_EQ(weeks_in_iso_year(2026), 53);
}

TEST(AttendanceCalendar, SpansCountTheWeeksMonthsAndYearsTheyTouch) {
  struct Case {
    DaySpan span;
    int weeks, months, years;
  };
  // Both ends count. The span from 1 to 16 December 2025 runs Monday to Tuesday and touches the
  // weeks of the 1st, 8th and 15th, while Sunday the 7th to Monday the 8th touches two.
  for (const auto& c : std::vector<Case>{
           {{{2025, 12, 1}, {2025, 12, 16}}, 3, 1, 1},
           {{{2025, 12, 7}, {2025, 12, 8}}, 2, 1, 1},
           {{{2024, 11, 15}, {2025, 2, 1}}, 12, 4, 2},
           {{{2025, 3, 3}, {2025, 3, 3}}, 1, 1, 1},
       }) {
    EXPECT_EQ(weeks_touched(c.span), c.weeks) << c.span.first.iso();
    EXPECT_EQ(months_touched(c.span), c.months) << c.span.first.iso();
    EXPECT_EQ(years_touched(c.span), c.years) << c.span.first.iso();
    EXPECT_EQ(static_cast<int>(week_starts(c.span).size()), c.weeks) << c.span.first.iso();
    EXPECT_EQ(static_cast<int>(month_starts(c.span).size()), c.months) << c.span.first.iso();
  }
  // Divides and rounds to one decimal, so 2/3 gives 0.7, and a zero divisor yields 0.
  EXPECT_EQ(one_decimal(2, 3), 0.7);
  EXPECT_EQ(one_decimal(5, 0), 0);
}

TEST(AttendanceRules, CheckInIsOpenHalfAnHourAroundTheClass) {
  // An arbitrary fixed instant keeps the test independent of the clock.
  const auto start = std::chrono::system_clock::time_point{} + 1000h;
  struct Case {
    std::chrono::minutes at;  // from the start
    bool open;
  };
  // For a 90-minute class the window runs from 30 minutes before the start to 30 minutes after the
  // end, both ends inclusive: -30 and 120 are open, -31 and 121 are not.
  for (const auto& c : std::vector<Case>{{-31min, false}, {-30min, true}, {0min, true}, {90min, true},
                                         {120min, true}, {121min, false}}) {
    EXPECT_EQ(within_check_in_window(start, 90min, start + c.at), c.open) << c.at.count();
  }
}

}  // namespace
}  // namespace matwise::attendance
