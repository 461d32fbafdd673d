#include <gtest/gtest.h>

#include "app/demo_academy.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

TEST(DemoClasses, AWeeklyTimetableWithTwoWeeksOfSessionsAndPeopleInThem) {
  TestServer server;
  AccountClient api(server);
  api.create_user("owner@matwise.example");
  api.create_user("professor@matwise.example");
  app::seed_demo_academy(server.settings(), server.db());
  const auto count = [&](const std::string& sql) { return server.db().query_one(sql)->int64("n"); };
  const auto classes = count("SELECT COUNT(*) AS n FROM classes");
  app::seed_demo_academy(server.settings(), server.db());
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes"), classes);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM recurrence_rules"), 12);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT sport_id) AS n FROM recurrence_rules"), 5);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT difficulty) AS n FROM recurrence_rules"), 4);
  // Every rule's session of last week and of this week, stored as opening it
  // would, after seven weeks of attendance history.
  EXPECT_EQ(classes, 12 * (2 + 7));
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes WHERE recurrence_rule_id IS NULL OR occurrence_day IS NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes WHERE status = 'canceled'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes WHERE status = 'moved' AND actual_date IS NOT NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes WHERE professor_id IS NULL"), 0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM class_assistants"), 0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM rule_auto_enrollments"), 0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM class_enrollments WHERE source = 'auto'"), 0);
  // No session holds more than its capacity.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes k WHERE k.max_capacity IS NOT NULL AND k.max_capacity <"
                  " (SELECT COUNT(*) FROM class_enrollments e WHERE e.class_id = k.id AND e.enrollment_status <> 'canceled')"),
            0);
  // Every enrolled person is a member of the class's academy, and past
  // classes have their attendance taken.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM class_enrollments e LEFT JOIN academy_memberships m"
                  " ON m.academy_id = e.academy_id AND m.user_id = e.user_id WHERE m.id IS NULL"),
            0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM class_enrollments WHERE attendance_status = 'attended'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM class_enrollments e JOIN classes k ON k.id = e.class_id"
                  " WHERE e.starts_at <> COALESCE(k.actual_date, k.original_date)"),
            0);
}

}  // namespace
}  // namespace matwise::test
