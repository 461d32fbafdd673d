#include "users/rules.hpp"

namespace matwise::users {

std::string age_category(std::string_view birthday, int current_year) {
  const auto day = util::parse_day(birthday);
  if (!day) return {};
  const int age = current_year - day->year;
  struct Band {
    int max_age;
    const char* code;
  };
  static constexpr Band bands[] = {{5, "u5"},        {7, "u7"},         {9, "u9"},          {11, "u11"},
                                   {13, "u13"},      {15, "u15"},       {16, "juvenile_1"}, {17, "juvenile_2"},
                                   {29, "adult"},    {35, "master_1"},  {40, "master_2"},   {45, "master_3"},
                                   {50, "master_4"}, {55, "master_5"},  {60, "master_6"}};
  for (const auto& b : bands) {
    if (age <= b.max_age) return b.code;
  }
  return "master_7";
}

bool birthday_in_range(const util::Day& birthday, const util::Day& today) {
  if (birthday.year < 1900) return false;
  // Two years back to the day; 29 February falls back to the 28th.
  util::Day limit{today.year - 2, today.month, today.day};
  if (limit.day > util::days_in_month(limit.year, limit.month)) limit.day = util::days_in_month(limit.year, limit.month);
  return birthday <= limit;
}

std::string derived_role(bool is_admin, std::optional<std::int64_t> home_academy_id,
                         const std::vector<academies::Membership>& memberships) {
  if (is_admin) return "Admin";
  for (const auto& m : memberships) {
    if (!home_academy_id || m.academy_id != *home_academy_id || m.status != "validated") continue;
    if (m.role == "owner") return "Owner";
    if (m.role == "professor") return "Professor";
  }
  return "Student";
}

}  // namespace matwise::users
