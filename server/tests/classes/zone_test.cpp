#include <gtest/gtest.h>

#include "classes/zone.hpp"
#include "db/time.hpp"

namespace matwise::classes {
namespace {

TEST(ClassDayBounds, FollowsTheAcademyZoneAcrossClockChanges) {
  struct Case {
    const char* zone;
    util::Day day;
    const char* utc;
  };
  for (const auto& c : {
           Case{"Europe/Paris", {2026, 1, 15}, "2026-01-14T23:00:00.000Z"},
           // The night of the spring change, and the day after it.
           Case{"Europe/Paris", {2026, 3, 29}, "2026-03-28T23:00:00.000Z"},
           Case{"Europe/Paris", {2026, 3, 30}, "2026-03-29T22:00:00.000Z"},
           Case{"Europe/Paris", {2026, 10, 25}, "2026-10-24T22:00:00.000Z"},
           Case{"Europe/Paris", {2026, 10, 26}, "2026-10-25T23:00:00.000Z"},
           Case{"Asia/Tokyo", {2030, 6, 11}, "2030-06-10T15:00:00.000Z"},
           Case{"America/Sao_Paulo", {2026, 7, 1}, "2026-07-01T03:00:00.000Z"},
           // Brazil once started summer time at midnight: that day began at 01:00.
           Case{"America/Sao_Paulo", {2018, 11, 4}, "2018-11-04T03:00:00.000Z"},
           Case{"UTC", {2026, 2, 28}, "2026-02-28T00:00:00.000Z"},
           Case{"No/Such_Zone", {2026, 2, 28}, "2026-02-28T00:00:00.000Z"},
       }) {
    EXPECT_EQ(db::format_utc(local_day_start(c.zone, c.day)), c.utc) << c.zone << " " << c.day.iso();
  }
  EXPECT_EQ(next_day({2028, 2, 28}).iso(), "2028-02-29");
  EXPECT_EQ(next_day({2026, 12, 31}).iso(), "2027-01-01");
}

}  // namespace
}  // namespace matwise::classes
