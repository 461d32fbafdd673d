/*
 * Holds the pure rules behind user records: age category, birthday range, displayed role,
 * visibility and condition rights from a Relation, and the accent folding used for search. None of
 * them touch the database; callers pass in the current year or day and a relation already
 * computed.
 */
#include "users/rules.hpp"

namespace matwise::users {

std::string age_category(std::string_view birthday, int current_year) {
  const auto day = util::parse_day(birthday);
  if (!day) return {};
  // Only years count. A birth year 14 below the current year gives age 14 whether or not the
  // birthday has passed, and the first band at or above 14 maps it to u15.
  const int age = current_year - day->year;
  struct Band {
    int max_age;
    const char* code;
  };
  // Bands are scanned in ascending max_age order and the first that fits wins, so the order must
  // stay ascending; ages over 60 fall through to master_7.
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
  // When today is 29 February the limit lands on 29 February two years back, which is not a leap
  // year, so it becomes the 28th.
  if (limit.day > util::days_in_month(limit.year, limit.month)) limit.day = util::days_in_month(limit.year, limit.month);
  return birthday <= limit;
}

std::string derived_role(bool is_admin, std::optional<std::int64_t> home_academy_id,
                         const std::vector<academies::Membership>& memberships) {
  if (is_admin) return "Admin";
  for (const auto& m : memberships) {
    // Only validated memberships in the home academy count. The first Owner or Professor found is
    // returned, so membership order decides when both exist.
    if (!home_academy_id || m.academy_id != *home_academy_id || m.status != "validated") continue;
    if (m.role == "owner") return "Owner";
    if (m.role == "professor") return "Professor";
  }
  return "Student";
}

Visibility visibility(const Relation& r) {
  if (r.self || r.admin || r.manager) return Visibility::full;
  return r.member ? Visibility::profile : Visibility::none;
}

// Read rights include the manager flag and write rights the keeper flag instead, so a professor
// can read the condition but not change it.
bool may_read_condition(const Relation& r) { return r.self || r.admin || r.manager; }

bool may_write_condition(const Relation& r) { return r.self || r.admin || r.keeper; }

namespace {

// Plain letters for U+00C0 to U+00FF ('?' keeps the character) and for
// Latin Extended-A, U+0100 to U+017F.
constexpr std::string_view kLatin1 = "aaaaaa?ceeeeiiiidnooooo?ouuuuy??aaaaaa?ceeeeiiiidnooooo?ouuuuy?y";
constexpr std::string_view kLatinA =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooorrrrrrssssssss"
    "ttttttuuuuuuuuuuuuwwyyyzzzzzzs";

std::string_view digraph(char32_t cp) {
  switch (cp) {
    case 0xC6: case 0xE6: return "ae";
    case 0xDE: case 0xFE: return "th";
    case 0xDF: return "ss";
    case 0x152: case 0x153: return "oe";
    default: return {};
  }
}

}  // namespace

std::string search_fold(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
      ++i;
      continue;
    }
    // Two-byte sequences cover every letter folded here; longer ones pass.
    if ((b & 0xE0) == 0xC0 && i + 1 < text.size()) {
      // Decodes the two-byte UTF-8 form: for bytes C3 9F the code point is (0x03 << 6) | 0x1F =
      // 0xDF, which digraph turns into ss.
      const char32_t cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      if (auto pair = digraph(cp); !pair.empty()) {
        out += pair;
        i += 2;
        continue;
      }
      char plain = '?';
      if (cp >= 0xC0 && cp <= 0xFF) plain = kLatin1[cp - 0xC0];
      else if (cp >= 0x100 && cp < 0x100 + kLatinA.size()) plain = kLatinA[cp - 0x100];
      if (plain != '?') {
        out += plain;
        i += 2;
        continue;
      }
    }
    // Anything not folded, including each byte of longer sequences and stray continuation bytes,
    // is copied as is, one byte per pass.
    out += text[i++];
  }
  return out;
}

std::string search_text(std::string_view first_name, std::string_view last_name, std::string_view email) {
  std::string joined(first_name);
  joined += ' ';
  joined += last_name;
  joined += ' ';
  joined += email;
  return search_fold(joined);
}

}  // namespace matwise::users
