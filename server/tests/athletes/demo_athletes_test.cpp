/*
 * Seeds the demo academy into a test server where the owner and student accounts already exist and
 * checks the rows it writes. It then seeds a second time to show that repeated seeding adds no
 * profiles or licences. Last, it reads the demo student's records through the API as that student.
 */
#include <gtest/gtest.h>

#include "app/demo_academy.hpp"
#include "db/time.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

TEST(DemoAthletes, TheDemoStudentAndTwoMembersHaveAProfileAndLicences) {
  TestServer server;
  AccountClient api(server);
  api.create_user("owner@matwise.example");
  const auto student = api.create_user("student@matwise.example");
  auto& db = server.db();
  app::seed_demo_academy(server.settings(), db);
  const auto count = [&](const char* table) {
    return db.query_one(std::string("SELECT COUNT(*) AS n FROM ") + table)->int64("n");
  };
  EXPECT_EQ(count("sport_profiles"), 3);
  // The licence total is not pinned here; it only has to stay the same after the second seed.
  const auto licences = count("federation_licenses");
  // Seeding again must leave both counts unchanged.
  app::seed_demo_academy(server.settings(), db);
  EXPECT_EQ(count("sport_profiles"), 3);
  EXPECT_EQ(count("federation_licenses"), licences);

  const auto token = api.session("student@matwise.example")["access_token"].get<std::string>();
  const auto base = "/api/users/" + std::to_string(student);
  const auto profiles = api.get(base + "/sport-profiles", token).json()["data"];
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_EQ(profiles[0]["sport_slug"], "jjb");
  EXPECT_EQ(profiles[0]["gameStyle"], "Joueur de garde");
  EXPECT_NE(profiles[0]["gameplan"], "");
  const auto cards = api.get(base + "/federation-licenses", token).json()["data"];
  ASSERT_EQ(cards.size(), 2u);
  // Both of the student's cards are still valid today.
  for (const auto& c : cards) EXPECT_EQ(c["expired"], false) << c.dump();
  // Somebody's IBJJF card has run out.
  EXPECT_EQ(db.query_one("SELECT COUNT(*) AS n FROM federation_licenses WHERE expires_at < ?",
                         {db::now_utc().substr(0, 10)})
                ->int64("n"),
            1);
}

}  // namespace
}  // namespace matwise::test
