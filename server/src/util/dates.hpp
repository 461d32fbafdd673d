#pragma once

#include <optional>
#include <string>
#include <string_view>

// Calendar days and instants from outside input, parsed field by field.
namespace matwise::util {

struct Day {
  int year = 0, month = 0, day = 0;
  std::string iso() const;  // "YYYY-MM-DD"
  auto operator<=>(const Day&) const = default;
};

bool is_leap_year(int year);
int days_in_month(int year, int month);

// Exactly "YYYY-MM-DD" naming a real day (years 0001-9999).
std::optional<Day> parse_day(std::string_view text);

// A day, or the day part of an ISO 8601 date-time that starts with one
// ("1990-04-12T00:00:00.000Z", as date pickers send birthdays). The rest of
// a date-time must itself be a valid time: "1990-01-01Tzzz" is refused.
std::optional<Day> parse_day_or_date_time(std::string_view text);

// ISO 8601 date-time with a time zone ("Z" or ±HH:MM, seconds and fraction
// optional), converted to the stored fixed-width UTC form
// "YYYY-MM-DDTHH:MM:SS.sssZ".
std::optional<std::string> parse_instant(std::string_view text);

}  // namespace matwise::util
