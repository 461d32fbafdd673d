/*
 * Tests sportIds on academies. On creation duplicates collapse, and names follow the lang query.
 * PUT keeps the set when the key is absent, replaces it with a list and clears it with an empty
 * array. Listings and /api/users/me carry the sports too. Bad lists are refused with 400 and
 * change nothing, but only after the caller's rights are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "academy_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class AcademySportsTest : public ::testing::Test {
 protected:
  TestServer server;
  AcademyFixture f{server};

  // Ids are looked up by slug from the seeded sports table rather than written as numbers.
  std::int64_t sport(const std::string& slug) {
    return server.db().query_one("SELECT id FROM sports WHERE slug = ?", {slug})->int64("id");
  }
  static std::vector<std::string> names(const json& academy) {
    std::vector<std::string> out;
    for (const auto& s : academy["sports"]) out.push_back(s["name"].get<std::string>());
    return out;
  }
};

TEST_F(AcademySportsTest, ListsReplaceTheSetAndNamesFollowTheLanguage) {
  const auto jjb = sport("jjb"), judo = sport("judo"), mma = sport("mma");
  auto body = AcademyFixture::draft_body("Judo Club Lyon");
  // Duplicates count once; the record lists sports in their own order.
  body["sportIds"] = {mma, judo, mma};
  // An outsider with no membership may still create a draft.
  auto res = f.post("/api/academies/draft?lang=en", f.outsider, body);
  ASSERT_EQ(res.status, 201) << res.body;
  const auto draft = res.json()["data"];
  EXPECT_EQ(draft["sportIds"], json({judo, mma}));
  ASSERT_EQ(draft["sports"].size(), 2u);
  // Each sport entry carries id, localised name, slug, kind and canGraduate.
  EXPECT_EQ(draft["sports"][0], json({{"id", judo}, {"name", "Judo"}, {"slug", "judo"}, {"kind", "combat_sport"},
                                      {"canGraduate", true}}));
  const auto draft_path = "/api/academies/" + std::to_string(draft["id"].get<std::int64_t>());
  EXPECT_EQ(names(f.get(draft_path + "?lang=pt-BR", f.outsider).json()["data"]), (std::vector<std::string>{"Judô", "MMA"}));

  // The admin creation route also accepts sportIds.
  const auto admin_made = f.post("/api/academies", f.admin, {{"name", "Platform Dojo"}, {"sportIds", {jjb}}});
  ASSERT_EQ(admin_made.status, 201) << admin_made.body;
  EXPECT_EQ(admin_made.json()["data"]["sportIds"], json({jjb}));

  // The fixture's academy teaches jiu-jitsu. Absent keeps, a list replaces, empty clears.
  struct Step {
    json body;
    json expected;
  };
  // Steps run in order on the same academy, so each expected set follows the previous one. Sending
  // {judo, jjb} comes back as {jjb, judo}.
  const std::vector<Step> steps = {
      {{{"description", "Open mat"}}, json({jjb})},
      {{{"sportIds", {judo, jjb}}}, json({jjb, judo})},
      {{{"sportIds", {judo}}}, json({judo})},
      {{{"sportIds", json::array()}}, json::array()},
  };
  for (const auto& step : steps) {
    auto put = f.put(f.path(), f.owner, step.body);
    ASSERT_EQ(put.status, 200) << step.body << put.body;
    EXPECT_EQ(put.json()["data"]["sportIds"], step.expected) << step.body;
    // The student's read shows the change was stored, not just echoed.
    EXPECT_EQ(f.get(f.path(), f.student).json()["data"]["sportIds"], step.expected) << step.body;
  }

  // Lists and the caller's own record carry them too.
  f.put(f.path(), f.owner, {{"sportIds", {jjb}}});
  const auto listed = f.get("/api/academies?lang=ja", f.admin).json()["data"];
  // The fixture academy, the outsider's draft and the admin-made academy all exist by now.
  ASSERT_GE(listed.size(), 3u);
  for (const auto& a : listed) {
    // Only the fixture academy's names are compared, here in Japanese.
    if (a["id"] == f.academy) EXPECT_EQ(names(a), std::vector<std::string>{"ブラジリアン柔術"});
  }
  EXPECT_EQ(f.get("/api/users/me", f.owner).json()["data"]["academy"]["sportIds"], json({jjb}));
}

TEST_F(AcademySportsTest, BadSportListsAreRefusedAndChangeNothing) {
  const auto jjb = sport("jjb");
  // json::array spells the lists out: json({0}) alone may be read as a null pointer.
  const std::vector<json> bad = {json::array({999999}), json::array({jjb, 999999}), json::array({0}),
                                 json::array({"jjb"}),  json("jjb"),                 json::object({{"id", jjb}})};
  for (const auto& ids : bad) {
    auto put = f.put(f.path(), f.owner, {{"sportIds", ids}, {"description", "Changed"}});
    EXPECT_EQ(put.status, 400) << ids;
    EXPECT_EQ(put.json()["error"]["code"], "validation_failed") << ids << put.body;
    EXPECT_TRUE(put.json()["errors"].contains("sportIds")) << ids << put.body;

    auto body = AcademyFixture::draft_body("Refused");
    body["sportIds"] = ids;
    EXPECT_EQ(f.post("/api/academies/draft", f.outsider, body).status, 400) << ids;
  }
  const auto academy = f.get(f.path(), f.owner).json()["data"];
  EXPECT_EQ(academy["sportIds"], json({jjb}));
  EXPECT_NE(academy["description"], "Changed");
  // No draft named Refused was stored by any refused creation.
  EXPECT_EQ(server.db().query_one("SELECT COUNT(*) AS n FROM academies WHERE name = 'Refused'")->int64("n"), 0);

  // The caller's rights are settled before the list is looked at.
  EXPECT_EQ(f.put(f.path(), f.outsider, {{"sportIds", {999999}}}).status, 404);
  EXPECT_EQ(f.put(f.path(), f.student, {{"sportIds", {jjb}}}).status, 403);
}

}  // namespace
}  // namespace matwise::test
