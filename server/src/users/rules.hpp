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

// What a caller may read of another user's record. Members of an academy
// the user belongs to (validated, or managed by it) read the profile; its
// managers (owners, and professors for their members), the user and
// administrators also read the contact fields; anyone else is told the user
// does not exist.
enum class Visibility { none, profile, full };
struct Relation {
  bool self = false;
  bool admin = false;
  bool manager = false;  // caller owns an academy the user is in, or teaches there
  bool member = false;   // caller and user are both members of one academy
  bool keeper = false;   // caller owns an academy that manages the user's account
};
Visibility visibility(const Relation& r);

// The physical condition is health data: the user, administrators and the
// teaching team of his academies read it; the user, administrators and the
// owners who manage his account change it.
bool may_read_condition(const Relation& r);
bool may_write_condition(const Relation& r);

// A text as the member search compares it: ASCII lower case, with the
// accents of Latin letters dropped ("Élodie Müller" -> "elodie muller").
// Other characters are kept as they are.
std::string search_fold(std::string_view text);

// What the search column of a user holds: names and e-mail, folded.
std::string search_text(std::string_view first_name, std::string_view last_name, std::string_view email);

}  // namespace matwise::users
