#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "academies/store.hpp"

#include "util/dates.hpp"

namespace matwise::users {

// Competition age category from a "YYYY-MM-DD" birthday: age is the current
// calendar year minus the birth year. Empty when the birthday is unknown.
std::string age_category(std::string_view birthday, int current_year);

// A birthday is at least two years back (to the day) and not before 1900.
bool birthday_in_range(const util::Day& birthday, const util::Day& today);

// The User record's role: "Admin" for administrators, else the validated
// role held in the home academy ("Owner", "Professor", "Student"); a user
// without one there is a "Student".
std::string derived_role(bool is_admin, std::optional<std::int64_t> home_academy_id,
                         const std::vector<academies::Membership>& memberships);

}  // namespace matwise::users
