/*
 * Seeds the demo academy into a fresh test server after one account exists. It then checks through
 * SQL that seeding a second time adds no members. It also checks that the member counts, statuses,
 * roles and the belt-to-age pairs stay within set bounds.
 */
#include <gtest/gtest.h>

#include "app/demo_academy.hpp"
#include "db/time.hpp"
#include "support/accounts.hpp"
#include "users/rules.hpp"

namespace matwise::test {
namespace {

TEST(DemoMembers, TheDemoAcademyHoldsAboutTwoHundredBelievableMembers) {
  TestServer server;
  AccountClient api(server);
  api.create_user("owner@matwise.example");
  app::seed_demo_academy(server.settings(), server.db());
  // Pastes a raw WHERE clause into a count over every membership joined to its user.
  const auto count = [&](const std::string& where) {
    return server.db().query_one("SELECT COUNT(*) AS n FROM academy_memberships m JOIN users u ON u.id = m.user_id "
                                 "WHERE " + where)->int64("n");
  };
  const auto total = count("1 = 1");
  // Running it again adds nobody.
  app::seed_demo_academy(server.settings(), server.db());
  EXPECT_EQ(count("1 = 1"), total);
  EXPECT_GE(total, 190);
  EXPECT_LE(total, 210);
  // Owner-managed demo members have neither an email nor a password hash.
  EXPECT_EQ(count("m.status = 'owner_managed' AND u.email IS NULL AND u.password_hash IS NULL"), 6);
  EXPECT_EQ(count("m.status = 'pending_for_approval'"), 8);
  EXPECT_EQ(count("m.status = 'blocked'"), 3);
  EXPECT_EQ(count("m.role = 'owner'"), 2);

  // Belts fit ages: children's colours below 16, adult ranks from 16, black from 19.
  const int year = std::stoi(db::now_utc().substr(0, 4));
  // The adult belts are White, Blue, Purple, Brown and any belt whose name starts with Black.
  const auto adult_belt = [](const std::string& b) {
    return b == "White" || b == "Blue" || b == "Purple" || b == "Brown" || b.rfind("Black", 0) == 0;
  };
  int children = 0, women = 0;
  for (const auto& r : server.db().query(
           "SELECT u.birthday, u.belt_color, u.gender FROM academy_memberships m JOIN users u ON u.id = m.user_id "
           "WHERE u.birthday IS NOT NULL")) {
    const int age = year - std::stoi(r.text("birthday").substr(0, 4));
    const auto belt = r.text("belt_color");
    EXPECT_GE(age, 5);
    EXPECT_LE(age, 60);
    if (age < 16) {
      ++children;
      // Under 16, a member has White or a children's colour. White appears in both groups.
      EXPECT_TRUE(belt == "White" || !adult_belt(belt)) << age << " " << belt;
    } else {
      EXPECT_TRUE(adult_belt(belt)) << age << " " << belt;
      if (age < 19) {
        // From 16 to 18, no Black belt.
        EXPECT_NE(belt.rfind("Black", 0), 0u) << age << " " << belt;
      }
    }
    if (r.text("gender") == "female") ++women;
  }
  EXPECT_GE(children, 30);
  EXPECT_GE(women, 40);
}

}  // namespace
}  // namespace matwise::test
