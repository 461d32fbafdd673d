/*
 * Unit tests of the athlete rules without a server. They cover how sort_techniques splits
 * techniques at the thresholds of 4, the cap of kTopCount on the top list, which strings
 * digits_only accepts, and how expired treats a card's last day.
 */
#include "athletes/rules.hpp"

#include <gtest/gtest.h>

namespace matwise::athletes {
namespace {

// Builds a technique with the title "T101" for id 1, and so on, no tags and the given optional
// scores.
Technique technique(std::int64_t id, std::optional<double> relevance, std::optional<double> understanding) {
  return {id, 1, "T" + std::to_string(100 + id), {}, relevance, understanding};
}

std::vector<std::int64_t> ids(const std::vector<Technique>& list) {
  std::vector<std::int64_t> out;
  for (const auto& t : list) out.push_back(t.material_id);
  return out;
}

TEST(AthleteRules, TheThresholdsOfFourSplitTheLists) {
  // Traced: 1 (4, 4) reaches the top list; 2 (3.99, 5) is non-preferred; 3 (4, 3.99) is preferred
  // and needs work; 4 (5, none) is preferred and needs work; 5 (none, 5) is non-preferred; 6 (1,
  // 1) is non-preferred.
  const auto lists = sort_techniques({technique(1, 4.0, 4.0), technique(2, 3.99, 5.0), technique(3, 4.0, 3.99),
                                      technique(4, 5.0, std::nullopt), technique(5, std::nullopt, 5.0),
                                      technique(6, 1.0, 1.0)});
  EXPECT_EQ(ids(lists.top_preferred), std::vector<std::int64_t>({1}));
  EXPECT_EQ(ids(lists.preferred), std::vector<std::int64_t>({4, 1, 3}));
  EXPECT_EQ(ids(lists.need_work), std::vector<std::int64_t>({4, 3}));  // the unscored need the most work
  // The technique with no relevance score sorts last.
  EXPECT_EQ(ids(lists.non_preferred), std::vector<std::int64_t>({2, 6, 5}));
}

TEST(AthleteRules, TheTopListKeepsTheTenBest) {
  std::vector<Technique> many;
  // Relevance is 5.0 when i % 3 == 2, 4.5 when i % 3 == 1 and 4.0 for 3, 6, 9 and 12;
  // understanding rises from 4.05 to 4.6, so all twelve qualify and two must be cut.
  for (int i = 1; i <= 12; ++i) many.push_back(technique(i, 4.0 + (i % 3) * 0.5, 4.0 + i * 0.05));
  const auto lists = sort_techniques(many);
  ASSERT_EQ(lists.top_preferred.size(), kTopCount);
  EXPECT_EQ(lists.preferred.size(), 12u);
  // Relevance 5 first (i = 2, 5, 8, 11), best understanding first within it.
  EXPECT_EQ(lists.top_preferred.front().material_id, 11);
  for (const auto& t : lists.top_preferred) {
    // Items 3 and 6 have relevance 4.0 and the lowest understanding of that group, so they are the
    // two left out.
    EXPECT_TRUE(t.material_id != 3 && t.material_id != 6) << t.material_id << " is among the two weakest";
  }
}

TEST(AthleteRules, LicenceNumbersAndExpiry) {
  for (const auto* ok : {"0", "2024118736", "0012"}) EXPECT_TRUE(digits_only(ok)) << ok;
  // Empty strings, signs, points, spaces and non-ASCII digits all fail; only ASCII digits pass.
  for (const auto* bad : {"", "12A4", "12 34", "-12", "1.5", "١٢٣", "１２"}) EXPECT_FALSE(digits_only(bad)) << bad;

  // The card's expiry date is its last valid day: a card expiring on 2026-03-10 still holds on
  // that day and has expired from the 11th.
  const util::Day today{2026, 3, 10};
  EXPECT_FALSE(expired(std::nullopt, today));
  EXPECT_FALSE(expired(std::string("2026-03-10"), today));  // valid through its last day
  EXPECT_TRUE(expired(std::string("2026-03-09"), today));
  EXPECT_FALSE(expired(std::string("2027-01-01"), today));
}

}  // namespace
}  // namespace matwise::athletes
