/*
 * Checks seed_demo_academy. It does nothing while the demo owner account is missing. Run twice
 * after that, it leaves exactly one approved academy, with two addresses, one professor, 181
 * validated students and 8 pending memberships. The academy's logo URL serves a PNG.
 */
#include <gtest/gtest.h>

#include "app/demo_academy.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

TEST(DemoAcademy, IsMadeOnceForTheDemoOwnerWithAServedLogo) {
  TestServer server;
  AccountClient api(server);
  // Without the demo owner there is nothing to hang it on.
  app::seed_demo_academy(server.settings(), server.db());
  EXPECT_EQ(server.db().query_one("SELECT COUNT(*) AS n FROM academies")->int64("n"), 0);

  const auto owner = api.create_user("owner@matwise.example");
  api.create_user("student@matwise.example");
  app::seed_demo_academy(server.settings(), server.db());
  // The second call must not duplicate anything; every count below expects a single seeding.
  app::seed_demo_academy(server.settings(), server.db());

  const auto count = [&](const std::string& sql) { return server.db().query_one(sql)->int64("n"); };
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM academies WHERE is_draft = FALSE"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM academy_addresses"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM academy_memberships WHERE role = 'professor'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM academy_memberships WHERE role = 'student' AND status = 'validated'"), 181);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM academy_memberships WHERE status = 'pending_for_approval'"), 8);

  const auto token = api.session("owner@matwise.example")["access_token"].get<std::string>();
  const auto academies = api.get("/api/academies", token).json()["data"];
  ASSERT_EQ(academies.size(), 1u);
  // The listed owner_id matches the id create_user returned for the demo owner.
  EXPECT_EQ(academies[0]["owner_id"], owner);
  EXPECT_EQ(academies[0]["address"], "27 Rue Garibaldi, 69003 Lyon, France");
  const auto logo = api.http().get(academies[0]["profile_picture_url"].get<std::string>());
  EXPECT_EQ(logo.status, 200);
  EXPECT_EQ(logo.header("content-type"), "image/png");
  // Only bytes 1 to 3 of the served file are compared, not the whole image.
  EXPECT_EQ(logo.body.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace matwise::test
