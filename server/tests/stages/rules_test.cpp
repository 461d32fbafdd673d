/*
 * Unit tests for the stage rule functions: euro-to-cent conversion and back, the shape of a
 * contact email, and which status and type values may be set without review. They call the
 * functions directly, with no server.
 */
#include <gtest/gtest.h>

#include "stages/rules.hpp"

namespace matwise::stages {
namespace {

TEST(StageRules, PriceInCentsRoundsTheDecimalHalfAwayFromZero) {
  // 1.005 and 2.675 have no exact double form and fall just below the half, so 101 and 268 show
  // rounding on the decimal value; -1.005 gives -101, away from zero.
  const std::pair<double, std::int64_t> cases[] = {
      {0, 0},        {60, 6000},   {19.99, 1999}, {1.005, 101}, {2.675, 268},   {0.125, 13},
      {0.004, 0},    {0.005, 1},   {1e-7, 0},     {-1.005, -101}, {100000, 10000000},
  };
  for (const auto& [euros, cents] : cases) EXPECT_EQ(cents_of(euros), cents) << euros;
  EXPECT_DOUBLE_EQ(euros_of(1999), 19.99);
}

TEST(StageRules, ContactEmailNeedsOneAtAndADottedDomain) {
  const std::pair<const char*, bool> cases[] = {
      {"coach@example.org", true}, {"a@b.c", true},       {"prénom@académie.fr", true}, {"a@b..c", true},
      {"coach@example", false},    {"@example.org", false}, {"coach@.org", false},        {"coach@org.", false},
      {"a@b@c.d", false},          {"co ach@x.org", false}, {"coach", false},             {"", false},
  };
  for (const auto& [email, ok] : cases) EXPECT_EQ(valid_contact_email(email), ok) << email;
}

TEST(StageRules, OnlyTheProposalsOwnValuesOrTheStoredOnesPassWithoutReview) {
  // A value equal to the first argument passes, and validated passes from pending; pending is
  // refused after validated or requested, and an empty value is refused.
  EXPECT_TRUE(may_set_status("pending", "validated"));
  EXPECT_TRUE(may_set_status("validated", "validated"));
  EXPECT_TRUE(may_set_status("requested", "requested"));
  EXPECT_FALSE(may_set_status("validated", "pending"));
  EXPECT_FALSE(may_set_status("requested", "pending"));
  EXPECT_FALSE(may_set_status("validated", ""));
  EXPECT_TRUE(may_set_type("proposed", "confirmed"));
  EXPECT_TRUE(may_set_type("confirmed", "confirmed"));
  EXPECT_FALSE(may_set_type("confirmed", "proposed"));
}

}  // namespace
}  // namespace matwise::stages
