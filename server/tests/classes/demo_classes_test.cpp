#include <gtest/gtest.h>

#include "app/demo_academy.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

TEST(DemoClasses, AWeekAroundTodayWithChangesOfPlanAndPeopleInThem) {
  TestServer server;
  AccountClient api(server);
  api.create_user("owner@matwise.example");
  api.create_user("professor@matwise.example");
  app::seed_demo_academy(server.settings(), server.db());
  const auto count = [&](const std::string& sql) { return server.db().query_one(sql)->int64("n"); };
  const auto classes = count("SELECT COUNT(*) AS n FROM classes");
  app::seed_demo_academy(server.settings(), server.db());
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes"), classes);
  EXPECT_EQ(classes, 14);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes WHERE status = 'canceled'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes WHERE status = 'moved' AND actual_date IS NOT NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes WHERE professor_id IS NULL"), 0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM class_assistants"), 0);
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
