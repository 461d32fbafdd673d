/*
 * Validates calendar days and ISO 8601 date-times from outside input by checking fields at fixed
 * positions, and converts instants to one UTC text form. parse_day checks the shape and range of a
 * day. parse_day_or_date_time and parse_instant pass it the first ten characters and hand the rest
 * to parse_clock. parse_instant then turns the local day and time into minutes since 1970 through
 * days_from_civil, subtracts the zone offset, and rebuilds the UTC day with civil_from_days.
 */
#include "util/dates.hpp"

#include <cstdint>
#include <cstdio>

namespace matwise::util {
namespace {

// Reads exactly n ASCII digits at pos; nothing when any is not a digit.
std::optional<int> digits(std::string_view s, std::size_t pos, std::size_t n) {
  // The bounds check comes first, so a short text yields nothing instead of reading past its end.
  // Callers ask for at most 4 digits, so v cannot overflow.
  if (pos + n > s.size()) return std::nullopt;
  int v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

// Days since 1970-01-01 of a proleptic Gregorian day (H. Hinnant's algorithm).
std::int64_t days_from_civil(int y, int m, int d) {
  // Years are counted from March so that the leap day falls at the end of a year: 2000-02-15 is
  // treated as the twelfth month of 1999.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
  // negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

Day civil_from_days(std::int64_t z) {
  // Undoes the shift applied at the end of days_from_civil, whose inverse this is.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const auto y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

struct Clock {
  int hour = 0, minute = 0, second = 0, millis = 0;
  int offset_minutes = 0;  // east of UTC
};

// "HH:MM[:SS[.fff…]](Z|±HH:MM)" from pos to the end of the text.
std::optional<Clock> parse_clock(std::string_view s, std::size_t pos) {
  Clock c;
  auto h = digits(s, pos, 2);
  // The colon after the hour is required. The second test refuses a text that ends right after the
  // two hour digits.
  if (!h || pos + 2 >= s.size() || s[pos + 2] != ':') return std::nullopt;
  auto mi = digits(s, pos + 3, 2);
  if (!mi) return std::nullopt;
  c.hour = *h;
  c.minute = *mi;
  pos += 5;
  if (pos < s.size() && s[pos] == ':') {
    auto sec = digits(s, pos + 1, 2);
    if (!sec) return std::nullopt;
    c.second = *sec;
    pos += 3;
    // Both '.' and ',' are accepted as the decimal sign. A sign with no digits after it is refused
    // below.
    if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
      ++pos;
      std::size_t n = 0;
      int scale = 100;
      // Sub-second digits beyond the milliseconds are read and dropped;
      // nine is the most any sender writes.
      while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        if (++n > 9) return std::nullopt;
        // Each digit weighs a tenth of the one before. ".5" gives 500 and ".1234" gives 100+20+3+0
        // = 123, because scale reaches zero after the third digit.
        c.millis += (s[pos] - '0') * scale;
        scale /= 10;
        ++pos;
      }
      if (n == 0) return std::nullopt;
    }
  }
  // Ranges are checked only after every field is read, so a leap second of 60 is refused.
  if (c.hour > 23 || c.minute > 59 || c.second > 59) return std::nullopt;
  if (pos >= s.size()) return std::nullopt;  // a zone is required
  if (s[pos] == 'Z' || s[pos] == 'z') {
    // 'Z' must be the last character; any text after it is refused.
    return pos + 1 == s.size() ? std::optional(c) : std::nullopt;
  }
  if (s[pos] != '+' && s[pos] != '-') return std::nullopt;
  const int sign = s[pos] == '+' ? 1 : -1;
  auto oh = digits(s, pos + 1, 2);
  if (!oh) return std::nullopt;
  std::size_t next = pos + 3;
  // The colon inside the offset is optional, so both +02:00 and +0200 parse.
  if (next < s.size() && s[next] == ':') ++next;
  auto om = digits(s, next, 2);
  // The offset minutes must end the text exactly. "-05:30" gives offset_minutes = -330.
  if (!om || next + 2 != s.size() || *oh > 23 || *om > 59) return std::nullopt;
  c.offset_minutes = sign * (*oh * 60 + *om);
  return c;
}

}  // namespace

std::string Day::iso() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

bool is_leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An invalid month returns 0, which no day number can satisfy.
  if (m < 1 || m > 12) return 0;
  return m == 2 && is_leap_year(y) ? 29 : days[m - 1];
}

std::optional<Day> parse_day(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  auto y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
  // Year 0000 is refused, which keeps years within 1 to 9999.
  if (!y || !m || !d || *y < 1) return std::nullopt;
  if (*m < 1 || *m > 12 || *d < 1 || *d > days_in_month(*y, *m)) return std::nullopt;
  return Day{*y, *m, *d};
}

std::optional<Day> parse_day_or_date_time(std::string_view s) {
  if (s.size() == 10) return parse_day(s);
  // The 40-byte cap bounds the time part that parse_clock walks. A lower-case 't' is accepted as
  // the separator too.
  if (s.size() < 11 || s.size() > 40 || (s[10] != 'T' && s[10] != 't')) return std::nullopt;
  auto day = parse_day(s.substr(0, 10));
  // The time is parsed only to validate it; its zone never moves the day.
  // "1990-04-12T23:00:00-05:00" still yields 1990-04-12.
  if (!day || !parse_clock(s, 11)) return std::nullopt;
  return day;
}

std::optional<std::string> parse_instant(std::string_view s) {
  // 17 characters is the shortest accepted form, "YYYY-MM-DDTHH:MMZ". A space between day and time
  // is also accepted here.
  if (s.size() < 17 || s.size() > 40 || (s[10] != 'T' && s[10] != 't' && s[10] != ' ')) return std::nullopt;
  auto day = parse_day(s.substr(0, 10));
  if (!day) return std::nullopt;
  auto clock = parse_clock(s, 11);
  if (!clock) return std::nullopt;
  // With "2024-01-01T00:30+01:00", this is 2024-01-01 in minutes, plus 30, minus 60. That lands 30
  // minutes before midnight, which becomes 2023-12-31T23:30 below.
  std::int64_t minutes = days_from_civil(day->year, day->month, day->day) * 1440 + clock->hour * 60 + clock->minute -
                         clock->offset_minutes;
  // Floor division, so a negative minute count lands on the previous day and rest stays within
  // 0..1439.
  const auto days = minutes >= 0 ? minutes / 1440 : (minutes - 1439) / 1440;
  const auto rest = minutes - days * 1440;
  const auto utc = civil_from_days(days);
  // An offset can push the UTC day into year 0 or year 10000, which are refused.
  if (utc.year < 1 || utc.year > 9999) return std::nullopt;
  char buf[32];
  // Seconds and milliseconds are copied unchanged, since the offset moves only hours and minutes.
  std::snprintf(buf, sizeof buf, "%sT%02d:%02d:%02d.%03dZ", utc.iso().c_str(), static_cast<int>(rest / 60),
                static_cast<int>(rest % 60), clock->second, clock->millis);
  return std::string(buf);
}

}  // namespace matwise::util
