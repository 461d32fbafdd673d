/*
 * Seeds the demo academy into a test server and checks that it looks lived in. Seeding twice adds
 * no classes, past enrolments all carry an attendance mark in a believable mix, and the academy's
 * ranking and its best member's figures show spread and regular attendance. Two accounts are
 * created before seeding, and the API is then queried as the owner.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/demo_academy.hpp"
#include "db/time.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

TEST(DemoAttendance, WeeksOfHistoryWithBelievableAttendance) {
  TestServer server;
  AccountClient api(server);
  api.create_user("owner@matwise.example");
  api.create_user("professor@matwise.example");
  app::seed_demo_academy(server.settings(), server.db());
  // Runs a query expected to return a row and reads its column n, so every query here aliases its
  // result as n.
  const auto count = [&](const std::string& sql, const db::Params& params = {}) {
    return server.db().query_one(sql, params)->int64("n");
  };
  const auto classes = count("SELECT COUNT(*) AS n FROM classes");
  // A second seeding must leave the class count unchanged, so the seed can be run repeatedly.
  app::seed_demo_academy(server.settings(), server.db());
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes"), classes);

  // Sessions older than last week are the history: all held, every place marked.
  const auto two_weeks_ago = db::format_utc(std::chrono::system_clock::now() - std::chrono::days(14));
  EXPECT_GE(count("SELECT COUNT(*) AS n FROM classes WHERE original_date < ?", {two_weeks_ago}), 12 * 6);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM class_enrollments WHERE starts_at < ? AND attendance_status IS NULL",
                  {two_weeks_ago}),
            0);
  const auto with = [&](const char* status) {
    return count("SELECT COUNT(*) AS n FROM class_enrollments WHERE starts_at < ? AND attendance_status = ?",
                 {two_weeks_ago, std::string(status)});
  };
  const auto attended = with("attended"), late = with("late"), absent = with("absent"), excused = with("excused");
  EXPECT_GT(late, 0);
  EXPECT_GT(absent, 0);
  EXPECT_GT(excused, 0);
  // Attended must outweigh the other three together more than twice over: with 10 late, absent and
  // excused marks, at least 21 attended are needed.
  EXPECT_GT(attended, 2 * (late + absent + excused));

  // Members come at their own pace: the ranking spreads out.
  const auto academy = count("SELECT id AS n FROM academies");
  const auto owner = api.session("owner@matwise.example")["access_token"].get<std::string>();
  const auto res = api.get("/api/academies/" + std::to_string(academy) + "/analytics/top-students?limit=1000", owner);
  ASSERT_EQ(res.status, 200) << res.body;
  const auto students = res.json()["data"]["students"];
  ASSERT_GE(students.size(), 20u);
  // Relies on the ranking being ordered best first: if the last member has 4 classes, the first
  // needs at least 12.
  EXPECT_GE(students.front()["classesAttended"].get<int>(), 3 * students.back()["classesAttended"].get<int>());
  const auto best = students.front()["userId"].get<std::int64_t>();
  const auto figures = api.get("/api/users/" + std::to_string(best) + "/attendance?academy_id=" +
                                   std::to_string(academy), owner)
                           .json()["data"];
  EXPECT_GE(figures["weeksActive"].get<int>(), 5);
}

}  // namespace
}  // namespace matwise::test
