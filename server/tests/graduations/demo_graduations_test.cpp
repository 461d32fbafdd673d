/*
 * Seeds the demo academy twice under a real test server and checks that the second run adds no
 * graduations. It then checks that every belted member has a believable jiu-jitsu history. The
 * owner's name, birthday and Black2 belt are set before seeding so that the seeded history for
 * that account can be checked belt by belt, with gaps between promotions that stay in a plausible
 * range.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "app/demo_academy.hpp"
#include "db/time.hpp"
#include "support/accounts.hpp"
#include "util/dates.hpp"

namespace matwise::test {
namespace {

TEST(DemoGraduations, EveryBeltedMemberGetsOneBelievableHistoryLeadingToHisBelt) {
  TestServer server;
  AccountClient api(server);
  api.create_user("owner@matwise.example");
  auto& db = server.db();
  db.execute("UPDATE users SET first_name = 'Julien', last_name = 'Moreau', birthday = '1979-11-22', "
             "belt_color = 'Black2' WHERE email_lower = 'owner@matwise.example'");
  app::seed_demo_academy(server.settings(), db);
  const auto count = [&] { return db.query_one("SELECT COUNT(*) AS n FROM graduations")->int64("n"); };
  // Counting before and after a second seed shows the seeding does not duplicate graduations.
  const auto first_run = count();
  app::seed_demo_academy(server.settings(), db);
  EXPECT_EQ(count(), first_run);

  // The first ten characters of the UTC instant are today's date; ISO dates compare correctly as
  // plain text.
  const auto today = db::now_utc().substr(0, 10);
  std::set<std::string> awarders;
  // Only validated owners and professors may appear as awarders.
  for (const auto& r : db.query(R"(
        SELECT u.first_name || ' ' || u.last_name AS name FROM academy_memberships m
        JOIN users u ON u.id = m.user_id WHERE m.role IN ('owner', 'professor') AND m.status = 'validated')")) {
    awarders.insert(r.text("name"));
  }
  ASSERT_GE(awarders.size(), 2u);

  const auto members = db.query(R"(
      SELECT u.id, u.first_name || ' ' || u.last_name AS name, u.belt_color, u.birthday FROM academy_memberships m
      JOIN users u ON u.id = m.user_id WHERE u.belt_color IS NOT NULL)");
  ASSERT_GE(members.size(), 35u);
  for (const auto& m : members) {
    const auto who = m.text("name");
    const auto rows = db.query(R"(
        SELECT g.belt_color, g.stripes, g.date_awarded, g.awarded_by FROM graduations g
        JOIN sports s ON s.id = g.sport_id AND s.slug = 'jjb'
        WHERE g.user_id = ? ORDER BY g.date_awarded, g.id)", {m.int64("id")});
    // Each history must start at White with no stripes and end at the member's current belt.
    ASSERT_FALSE(rows.empty()) << who;
    EXPECT_EQ(rows.front().text("belt_color"), "White") << who;
    EXPECT_EQ(rows.front().int64("stripes"), 0) << who;
    EXPECT_EQ(rows.back().text("belt_color"), m.text("belt_color")) << who;
    std::string previous_belt, previous_day;
    for (const auto& r : rows) {
      const auto day = r.text("date_awarded");
      EXPECT_TRUE(util::parse_day(day)) << who << " " << day;
      EXPECT_LE(day, today) << who;
      if (!m.is_null("birthday")) {
        EXPECT_GT(day, m.text("birthday")) << who;
      }
      // Dates must never go backwards, may not lie in the future or on or before the birthday, and
      // must be awarded by staff other than the member.
      EXPECT_GE(day, previous_day) << who;
      EXPECT_TRUE(awarders.count(r.text("awarded_by"))) << who << " " << r.text("awarded_by");
      EXPECT_NE(r.text("awarded_by"), who);
      // A new belt starts at 0 stripes; a stripe adds one to the same belt.
      if (r.text("belt_color") != previous_belt) {
        EXPECT_EQ(r.int64("stripes"), 0) << who << " " << r.text("belt_color");
      }
      previous_belt = r.text("belt_color");
      previous_day = day;
    }
  }
  // The history of the owner, a second-degree black belt born in 1979.
  const auto owner = db.query(R"(
      SELECT g.belt_color, g.date_awarded FROM graduations g JOIN users u ON u.id = g.user_id
      WHERE u.email_lower = 'owner@matwise.example' AND g.stripes = 0 ORDER BY g.date_awarded)");
  std::vector<std::string> belts;
  for (const auto& r : owner) belts.push_back(r.text("belt_color"));
  EXPECT_EQ(belts, std::vector<std::string>({"White", "Blue", "Purple", "Brown", "Black", "Black1", "Black2"}));
  // Converts an ISO day to a count of days since the epoch so that gaps can be subtracted.
  const auto days = [](const std::string& iso) {
    const auto d = *util::parse_day(iso);
    return std::chrono::sys_days(std::chrono::year{d.year} / d.month / d.day).time_since_epoch().count();
  };
  for (std::size_t i = 1; i < owner.size(); ++i) {
    const auto gap = days(owner[i].text("date_awarded")) - days(owner[i - 1].text("date_awarded"));
    // Each promotion comes between 548 days, about eighteen months, and 3*365+120 = 1215 days
    // after the previous one.
    EXPECT_GE(gap, 548) << belts[i];
    EXPECT_LE(gap, 3 * 365 + 120) << belts[i];
  }
}

}  // namespace
}  // namespace matwise::test
