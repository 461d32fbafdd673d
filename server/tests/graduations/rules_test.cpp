/*
 * Unit tests for the pure graduation rules: the access level given by the ties between caller and
 * member, the field-keyed problems found in a claimed graduation, and the latest day a graduation
 * may carry.
 */
#include <gtest/gtest.h>

#include "db/time.hpp"
#include "graduations/rules.hpp"

namespace matwise::graduations {
namespace {

TEST(GraduationRules, AccessFollowsTheTiesBetweenCallerAndMember) {
  struct Case {
    bool self, admin, shares, manages;
    Access expected;
  };
  // Being the member or an administrator gives write. Sharing an academy gives read, raised to
  // write when the caller also manages the member; no tie gives none.
  const Case cases[] = {
      {true, false, false, false, Access::write},   {false, true, false, false, Access::write},
      {false, false, true, true, Access::write},    {false, false, true, false, Access::read},
      {false, false, false, false, Access::none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(access(c.self, c.admin, {c.shares, c.manages}), c.expected)
        << c.self << c.admin << c.shares << c.manages;
  }
}

TEST(GraduationRules, ProblemsAreReportedUnderTheirField) {
  const util::Day today{2026, 6, 15};
  // Facts holds whether the sport has graduations, the maximum number of stripes, today and an
  // optional birthday; today is fixed so the date cases stay stable.
  const auto facts = [&](bool graduates, std::optional<int> max, std::optional<util::Day> birthday = {}) {
    return Facts{graduates, max, today, birthday};
  };
  struct Case {
    Claim claim;
    Facts facts;
    std::vector<std::string> fields;
  };
  // The first three cases sit on the allowed edges: dates of today or the birthday itself, and a
  // stripe count equal to the maximum. The last case breaks two rules, and the problems are
  // expected in the order given.
  const Case cases[] = {
      {{"Blue", 4, {2020, 1, 1}}, facts(true, 4), {}},
      {{"Blue", 4, today}, facts(true, 4, util::Day{2000, 1, 1}), {}},
      {{"Blue", 0, {2000, 1, 1}}, facts(true, 4, util::Day{2000, 1, 1}), {}},
      {{"Blue", 1, {2020, 1, 1}}, facts(false, 4), {"sportId"}},
      {{"Pink", 0, {2020, 1, 1}}, facts(true, std::nullopt), {"beltColor"}},
      {{"Black", 1, {2020, 1, 1}}, facts(true, 0), {"stripes"}},
      {{"Blue", 0, {2026, 6, 16}}, facts(true, 4), {"dateAwarded"}},
      {{"Blue", 0, {1999, 12, 31}}, facts(true, 4, util::Day{2000, 1, 1}), {"dateAwarded"}},
      {{"Black", 2, {2027, 1, 1}}, facts(true, 0), {"dateAwarded", "stripes"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> fields;
    for (const auto& [field, why] : problems(c.claim, c.facts)) fields.push_back(field);
    EXPECT_EQ(fields, c.fields) << c.claim.belt_color << " " << c.claim.date_awarded.iso();
  }
}

TEST(GraduationRules, TheLatestDayIsTheOneAlreadyBegunSomewhere) {
  const auto at = [](const char* instant) { return *db::parse_utc(instant); };
  // The boundary fits a zone fourteen hours ahead of UTC: 10:00Z plus 14 hours is midnight of the
  // 16th, so that day has begun somewhere. The last case shows the rollover into the next year.
  EXPECT_EQ(latest_day(at("2026-06-15T09:59:59.000Z")).iso(), "2026-06-15");
  EXPECT_EQ(latest_day(at("2026-06-15T10:00:00.000Z")).iso(), "2026-06-16");
  EXPECT_EQ(latest_day(at("2026-12-31T23:00:00.000Z")).iso(), "2027-01-01");
}

}  // namespace
}  // namespace matwise::graduations
