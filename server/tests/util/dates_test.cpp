/*
 * Tests the date parsers: parse_day for calendar days, parse_day_or_date_time for birthdays, and
 * parse_instant for UTC timestamps, each by a table of inputs and expected output or refusal.
 */
#include "util/dates.hpp"

#include <gtest/gtest.h>

#include <string>

namespace matwise::util {
namespace {

TEST(DatesTest, Days) {
  // Leap years: 2024 and 2000 accept 29 February, while 2023 and 1900 refuse it. Also refused are
  // year 0000, a one-digit month, a trailing space, full-width digits and the empty string.
  const std::pair<std::string, const char*> cases[] = {
      {"2024-02-29", "2024-02-29"}, {"2023-02-29", nullptr},     {"1900-02-29", nullptr},
      {"2000-02-29", "2000-02-29"}, {"2024-13-01", nullptr},     {"2024-04-31", nullptr},
      {"0000-01-01", nullptr},      {"2024-1-01", nullptr},      {"2024-01-01 ", nullptr},
      {"２０２４-01-01", nullptr},    {"", nullptr},               {"9999-12-31", "9999-12-31"},
  };
  for (const auto& [in, out] : cases) {
    const auto day = parse_day(in);
    if (out) {
      ASSERT_TRUE(day) << in;
      EXPECT_EQ(day->iso(), out);
    } else {
      EXPECT_FALSE(day) << in;
    }
  }
}

TEST(DatesTest, DayOrDateTimeRefusesWhatIsNotATime) {
  EXPECT_EQ(parse_day_or_date_time("1990-04-12T00:00:00.000Z")->iso(), "1990-04-12");
  EXPECT_EQ(parse_day_or_date_time("1990-04-12T23:30+02:00")->iso(), "1990-04-12");
  EXPECT_EQ(parse_day_or_date_time("1990-04-12")->iso(), "1990-04-12");
  EXPECT_FALSE(parse_day_or_date_time("1990-01-01T"));
  // A 60000-byte tail after the T is refused rather than read as a time.
  EXPECT_FALSE(parse_day_or_date_time("1990-01-01T" + std::string(60000, 'a')));
  EXPECT_FALSE(parse_day_or_date_time("1990-01-01Tzz:zz:zzZ"));
}

TEST(DatesTest, InstantsAreStoredInUtc) {
  // Offsets are folded into UTC; for example 03:30+02:00 becomes 01:30Z, and 23:00-02:00 on 28
  // February 2024 becomes 01:00Z on the 29th. Fractions are padded or cut to milliseconds, and ten
  // fraction digits are refused.
  const std::pair<std::string, const char*> cases[] = {
      {"2024-03-31T01:30:00Z", "2024-03-31T01:30:00.000Z"},
      {"2024-03-31T01:30:00.5Z", "2024-03-31T01:30:00.500Z"},
      {"2024-03-31T01:30:00.123456789Z", "2024-03-31T01:30:00.123Z"},
      {"2024-03-31T03:30:00+02:00", "2024-03-31T01:30:00.000Z"},
      {"2024-01-01T00:30:00+0100", "2023-12-31T23:30:00.000Z"},
      {"2023-12-31T23:30:00-01:00", "2024-01-01T00:30:00.000Z"},
      {"2024-02-28T23:00:00-02:00", "2024-02-29T01:00:00.000Z"},
      {"2024-03-31T01:30", nullptr},            // no zone
      {"2024-03-31T24:00:00Z", nullptr},
      {"2024-03-31T01:30:00.1234567890Z", nullptr},
      {"2024-03-31T01:30:00Zjunk", nullptr},
      {"2024-02-30T01:30:00Z", nullptr},
  };
  for (const auto& [in, out] : cases) {
    const auto instant = parse_instant(in);
    if (out) {
      ASSERT_TRUE(instant) << in;
      EXPECT_EQ(*instant, out) << in;
    } else {
      EXPECT_FALSE(instant) << in;
    }
  }
}

}  // namespace
}  // namespace matwise::util
