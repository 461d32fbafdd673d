#include <gtest/gtest.h>

#include <chrono>

#include "app/demo_academy.hpp"
#include "db/time.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

TEST(DemoMaterials, ALibraryOnTheRecentClassesSeededOnce) {
  TestServer server;
  AccountClient api(server);
  api.create_user("owner@matwise.example");
  app::seed_demo_academy(server.settings(), server.db());
  const auto count = [&](const std::string& sql, const db::Params& params = {}) {
    return server.db().query_one(sql, params)->int64("n");
  };
  const auto materials = count("SELECT COUNT(*) AS n FROM materials");
  const auto links = count("SELECT COUNT(*) AS n FROM class_materials");
  EXPECT_GE(materials, 35);
  EXPECT_GE(count("SELECT COUNT(*) AS n FROM materials WHERE youtube_link LIKE 'https://www.youtube.com/watch?v=%'"),
            materials / 2);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM materials WHERE web_link IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM materials m WHERE NOT EXISTS"
                  " (SELECT 1 FROM material_tags t WHERE t.material_id = m.id)"),
            0);
  EXPECT_GE(count("SELECT COUNT(*) AS n FROM tags WHERE academy_id IS NOT NULL AND color IS NOT NULL"), 6);

  // Every class of the last weeks up to today has one to three materials; later ones none.
  const auto now = std::chrono::system_clock::now();
  const auto weeks_ago = db::format_utc(now - std::chrono::days(40));
  const auto tomorrow = db::format_utc(now + std::chrono::days(2));
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM classes k WHERE COALESCE(k.actual_date, k.original_date) BETWEEN ? AND ?"
                  " AND NOT EXISTS (SELECT 1 FROM class_materials cm WHERE cm.class_id = k.id)",
                  {weeks_ago, db::now_utc()}),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM (SELECT class_id FROM class_materials GROUP BY class_id"
                  " HAVING COUNT(*) > 3) x"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM class_materials cm JOIN classes k ON k.id = cm.class_id"
                  " WHERE k.original_date > ?",
                  {tomorrow}),
            0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM class_tags"), 0);

  app::seed_demo_academy(server.settings(), server.db());
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM materials"), materials);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM class_materials"), links);
}

}  // namespace
}  // namespace matwise::test
