#pragma once

#include <string>
#include <string_view>

#include "util/dates.hpp"

namespace matwise::users {

// Competition age category from a "YYYY-MM-DD" birthday: age is the current
// calendar year minus the birth year. Empty when the birthday is unknown.
std::string age_category(std::string_view birthday, int current_year);

// A birthday is at least two years back (to the day) and not before 1900.
bool birthday_in_range(const util::Day& birthday, const util::Day& today);

}  // namespace matwise::users
