#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/time.hpp"
#include "recurrence/expansion.hpp"
#include "util/dates.hpp"

namespace matwise::recurrence {
namespace {

using std::chrono::system_clock;

struct OracleCase {
  const char* name;
  const char* zone;
  const char* frequency;
  int interval;
  const char* local_start;  // "YYYY-MM-DDTHH:MM:SS"
  const char* by_day;
  const char* until;
  int count;  // 0: none
  const char* from;
  const char* to;
  std::vector<std::string> expected;
};

// The table is written by oracle.py beside this file from python-dateutil's
// rrule, an implementation independent of ours; it is checked in so that the
// test binary needs no Python, and regenerated whenever a case is added.
const OracleCase kOracle[] = {
#include "expansion_oracle.inc"
};

Pattern pattern(const char* frequency, int interval, const std::string& local_start, const char* by_day,
                const char* until, int count) {
  Pattern p;
  p.frequency = *frequency_from(frequency);
  p.interval = interval;
  const auto day = util::parse_day(local_start.substr(0, 10));
  const int h = std::stoi(local_start.substr(11, 2)), m = std::stoi(local_start.substr(14, 2)),
            s = std::stoi(local_start.substr(17, 2));
  p.start = {*day, std::chrono::seconds(h * 3600 + m * 60 + s)};
  p.by_day = by_day_from_text(by_day);
  if (*until) p.until = util::parse_day(until);
  if (count) p.count = count;
  return p;
}

system_clock::time_point instant(const char* text) { return *db::parse_utc(*util::parse_instant(text)); }

TEST(RuleExpansion, AgreesWithAnIndependentRruleOnTheLocalCalendar) {
  for (const auto& c : kOracle) {
    const auto p = pattern(c.frequency, c.interval, c.local_start, c.by_day, c.until, c.count);
    std::vector<std::string> got;
    for (const auto& at : expand(p, c.zone, instant(c.from), instant(c.to))) got.push_back(db::format_utc(at));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(RuleExpansion, DaysOfSessionsAndTheNextOne) {
  // Monday 2 March 2026, 19:00 in Paris, Mondays and Wednesdays, three sessions.
  const auto p = pattern("weekly", 1, "2026-03-02T19:00:00", "MO,WE", "", 3);
  EXPECT_TRUE(occurs_on(p, {2026, 3, 4}));
  EXPECT_TRUE(occurs_on(p, {2026, 3, 9}));
  EXPECT_FALSE(occurs_on(p, {2026, 3, 3}));   // a Tuesday
  EXPECT_FALSE(occurs_on(p, {2026, 3, 11}));  // the count is spent
  EXPECT_FALSE(occurs_on(p, {2026, 2, 25}));  // before the start
  EXPECT_EQ(first_on_or_after(p, {2026, 3, 5})->iso(), "2026-03-09");
  EXPECT_FALSE(first_on_or_after(p, {2026, 3, 10}));
  EXPECT_EQ(days_until(p, {2026, 3, 8}).size(), 2u);

  // What yields nothing at all.
  auto none = p;
  none.interval = 0;
  EXPECT_TRUE(days_until(none, {2030, 1, 1}).empty());
  none = p;
  none.count = 0;
  EXPECT_TRUE(days_until(none, {2030, 1, 1}).empty());
  // A count beyond the cap stops at it.
  auto daily = pattern("daily", 1, "2026-01-01T10:00:00", "", "", kMaxCount + 50);
  EXPECT_EQ(days_until(daily, {2099, 1, 1}).size(), static_cast<std::size_t>(kMaxCount));
}

TEST(RuleExpansion, ReadsDaysAsAListOrAsJsonText) {
  struct Case {
    nlohmann::json value;
    std::optional<std::string> stored;  // nothing: unreadable
  };
  for (const auto& c : {
           Case{nlohmann::json::array({"WE", "MO"}), "MO,WE"},
           Case{"[\"fr\",\"TU\",\"FR\"]", "TU,FR"},
           Case{nlohmann::json::array(), ""},
           Case{"MO,WE", std::nullopt},
           Case{"\"MO\"", std::nullopt},
           Case{nlohmann::json::array({"MO", "XX"}), std::nullopt},
           Case{nlohmann::json::array({1, 2}), std::nullopt},
           Case{42, std::nullopt},
       }) {
    const auto days = read_by_day(c.value);
    EXPECT_EQ(days ? std::optional<std::string>(by_day_text(*days)) : std::nullopt, c.stored) << c.value.dump();
  }
  EXPECT_EQ(by_day_json(by_day_from_text("SU,MO")), nlohmann::json::array({"MO", "SU"}));
}

}  // namespace
}  // namespace matwise::recurrence
