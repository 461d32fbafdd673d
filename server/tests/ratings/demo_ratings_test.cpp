/*
 * Checks app::seed_demo_ratings against a RatingFixture academy, found by its join code. It must
 * write ratings only for materials linked to classes students attended, write nothing more on a
 * second run, and skip absent students. The demo student's most recent class must stay unrated so
 * he still has rating tasks.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/demo_ratings.hpp"
#include "rating_fixture.hpp"

namespace matwise::test {
namespace {

using namespace std::chrono_literals;

TEST(DemoRatings, StudentsRateTheMaterialsOfTheirClassesOnceAndTheDemoStudentHasSomeLeft) {
  TestServer server;
  RatingFixture f{server};
  // seed_demo_ratings selects the academy by this join code.
  const auto code = server.db().query_one("SELECT join_code FROM academies WHERE id = ?", {f.academy})->text("join_code");
  // Each query must name its count column n.
  const auto count = [&](const std::string& sql, const db::Params& params = {}) {
    return server.db().query_one(sql, params)->int64("n");
  };
  std::int64_t demo_id = 0;
  const auto demo = f.signed_in_student("student@matwise.example", demo_id);
  // Classes three hours, five days and twenty days ago.
  const auto today = f.make_class(-3h);
  const auto last_week = f.make_class(-24h * 5);
  const auto long_ago = f.make_class(-24h * 20);
  for (const auto k : {today, last_week, long_ago}) {
    // Five attendees per class. Leo is booked but absent, so he should get no ratings.
    for (const auto who : {f.student_id, f.elodie, f.marc, f.assistant_id, demo_id}) f.seat(k, who, "booked", "attended");
    f.seat(k, f.leo, "booked", "absent");
  }

  // No class has materials: nothing to rate.
  app::seed_demo_ratings(server.db(), code);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM material_ratings"), 0);

  for (const auto k : {today, last_week, long_ago}) {
    f.link(k, f.make_material("Technique " + std::to_string(k) + "a"), 0);
    // Two materials per class, at positions 0 and 1.
    f.link(k, f.make_material("Technique " + std::to_string(k) + "b"), 1);
  }
  app::seed_demo_ratings(server.db(), code);
  const auto total = count("SELECT COUNT(*) AS n FROM material_ratings");
  EXPECT_GT(total, 20);
  app::seed_demo_ratings(server.db(), code);
  // A second run adds no rows.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM material_ratings"), total) << "runs once";

  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM material_ratings WHERE user_id = ?", {f.leo}), 0) << "absent";
  // Each rating of a material in a class by a user has three to five rows, one per criterion.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM (SELECT class_id, material_id, user_id FROM material_ratings"
                  " GROUP BY class_id, material_id, user_id HAVING COUNT(*) < 3 OR COUNT(*) > 5) x"),
            0)
      << "three to five criteria per rating";
  // 2*SUM < 5*COUNT means an average score below 2.5; scores 2, 3 and 2 give 14 < 15.
  EXPECT_GE(count("SELECT COUNT(*) AS n FROM (SELECT user_id, material_id FROM material_ratings"
                  " GROUP BY user_id, material_id HAVING 2 * SUM(score) < 5 * COUNT(*)) x"),
            2)
      << "some students struggle";
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM material_ratings WHERE comment IS NOT NULL"), 0);

  // The demo student rated his older classes, not today's.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM material_ratings WHERE user_id = ? AND class_id = ?", {demo_id, today}),
            0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM material_ratings WHERE user_id = ? AND class_id = ?",
                  {demo_id, last_week}),
            0);
  // The two materials of today's unrated class should give the demo student at least two tasks.
  const auto tasks = f.get("/api/users/me/tasks?academy_id=" + std::to_string(f.academy), demo).json()["data"];
  EXPECT_GE(tasks["count"].get<int>(), 2);
}

}  // namespace
}  // namespace matwise::test
