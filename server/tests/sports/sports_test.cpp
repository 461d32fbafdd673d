/*
 * Checks the public reference data (sports, per-sport grades and federations) against the seeded
 * database. SportsTest wraps one anonymous client. data sends a GET, expects 200 and returns the
 * data member, and by_slug picks a sport out of a list or gives null. Some tests delete a
 * translation row first to show that names fall back to French.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/test_server.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class SportsTest : public ::testing::Test {
 protected:
  TestServer server;
  HttpClient http = server.client();

  // A failing status is recorded but the body is still parsed, so later checks report what came
  // back.
  json data(const std::string& target) {
    const auto res = http.get(target);
    EXPECT_EQ(res.status, 200) << target << " " << res.body;
    return res.json()["data"];
  }
  static json by_slug(const json& sports, const std::string& slug) {
    for (const auto& s : sports) {
      if (s["slug"] == slug) return s;
    }
    return nullptr;
  }
};

TEST_F(SportsTest, SportsAreNamedInTheAskedLanguageWithFrenchForMissingNames) {
  const auto en = data("/api/sports?lang=en");
  ASSERT_EQ(en.size(), 5u);
  // en[0]'s own id is copied in, so the whole object is compared except the id value, and no extra
  // key is allowed.
  EXPECT_EQ(en[0], json({{"id", en[0]["id"]}, {"name", "Brazilian Jiu-Jitsu"}, {"slug", "jjb"},
                         {"kind", "combat_sport"}, {"canGraduate", true}}));
  EXPECT_EQ(by_slug(en, "mma")["canGraduate"], false);
  EXPECT_EQ(by_slug(en, "grappling")["canGraduate"], true);
  EXPECT_EQ(by_slug(en, "judo")["canGraduate"], true);
  std::size_t club = 0;
  // The bool adds 1 when a sport is a club activity and also cannot be graded; exactly one such
  // sport is expected.
  for (const auto& s : en) club += s["kind"] == "club_activity" && s["canGraduate"] == false;
  EXPECT_EQ(club, 1u);

  EXPECT_EQ(by_slug(data("/api/sports?lang=pt-BR"), "judo")["name"], "Judô");
  EXPECT_EQ(by_slug(data("/api/sports?lang=ja"), "jjb")["name"], "ブラジリアン柔術");
  // No language means the server's default, English.
  EXPECT_EQ(by_slug(data("/api/sports"), "jjb")["name"], "Brazilian Jiu-Jitsu");

  // With the German name of jjb gone, the French name is answered instead of an empty value.
  server.db().execute("DELETE FROM sport_names WHERE lang = 'de' AND sport_id = (SELECT id FROM sports WHERE slug = 'jjb')");
  EXPECT_EQ(by_slug(data("/api/sports?lang=de"), "jjb")["name"], "Jiu-jitsu brésilien");
}

TEST_F(SportsTest, ReferenceDataIsPublicAndCacheableWhenAnonymous) {
  // Anonymous responses are cacheable for 3600 seconds, one hour.
  for (const std::string path : {"/api/sports", "/api/sports/jjb/grades", "/api/federations"}) {
    const auto res = http.get(path);
    EXPECT_EQ(res.status, 200) << path;
    EXPECT_EQ(res.header("cache-control"), "public, max-age=3600") << path;
  }
}

TEST_F(SportsTest, JiuJitsuGradesHaveOneRowPerBeltAndStripeCount) {
  const auto grades = data("/api/sports/jjb/grades?lang=fr");
  std::map<std::string, std::vector<int>> stripes;
  std::vector<std::string> belts;
  // Starting below any order, the check at each row requires sortOrder to rise strictly through
  // the whole list.
  int last_order = -1;
  for (const auto& g : grades) {
    const auto code = g["code"].get<std::string>();
    // A code is added to belts the first time it is seen, so belts keeps the order in which codes
    // first appear.
    if (stripes[code].empty()) belts.push_back(code);
    stripes[code].push_back(g["stripes"].get<int>());
    EXPECT_GT(g["sortOrder"].get<int>(), last_order) << code;
    last_order = g["sortOrder"].get<int>();
  }
  // Children's belts, the adult ladder, then the degrees of the black belt.
  const std::vector<std::string> expected = {
      "White", "GrayWhite", "Gray", "GrayBlack", "YellowWhite", "Yellow", "YellowBlack", "OrangeWhite", "Orange",
      "OrangeBlack", "GreenWhite", "Green", "GreenBlack", "Blue", "Purple", "Brown", "Black", "Black1", "Black2",
      "Black3", "Black4", "Black5", "Black6", "Coral7", "Coral8", "Red9", "Red10"};
  EXPECT_EQ(belts, expected);
  for (const auto& code : {"White", "Gray", "GreenBlack", "Blue", "Purple", "Brown"}) {
    // Each of these belts has one row for every stripe count from 0 to 4, in that order.
    EXPECT_EQ(stripes[code], std::vector<int>({0, 1, 2, 3, 4})) << code;
  }
  // The black belt and the degrees above it have only a row with 0 stripes.
  for (const auto& code : {"Black", "Black3", "Coral7", "Red10"}) EXPECT_EQ(stripes[code], std::vector<int>({0})) << code;

  const auto find = [&](const std::string& code, int n) {
    for (const auto& g : grades) {
      if (g["code"] == code && g["stripes"] == n) return g;
    }
    return json();
  };
  const auto blue = find("Blue", 2);
  EXPECT_EQ(blue["name"], "Bleue");
  EXPECT_EQ(blue["primaryColor"], "#3B82F6");
  // A one-colour belt omits secondaryColor rather than sending it as null.
  EXPECT_FALSE(blue.contains("secondaryColor"));
  EXPECT_EQ(blue["isChildGrade"], false);
  EXPECT_EQ(blue["isAdultGrade"], true);
  const auto gray_white = find("GrayWhite", 0);
  EXPECT_EQ(gray_white["primaryColor"], "#9CA3AF");
  EXPECT_EQ(gray_white["secondaryColor"], "#FFFFFF");
  EXPECT_EQ(gray_white["isChildGrade"], true);
  EXPECT_EQ(gray_white["isAdultGrade"], false);
  // White counts as both a children's and an adult grade.
  EXPECT_EQ(find("White", 0)["isChildGrade"], true);
  EXPECT_EQ(find("White", 0)["isAdultGrade"], true);
  EXPECT_EQ(find("Coral7", 0)["secondaryColor"], "#171717");
}

TEST_F(SportsTest, GradeNamesExistInEveryLanguageAndFallBackToFrench) {
  // Every belt of every sport has its nine names.
  const auto missing = server.db().query_one(R"(
    SELECT COUNT(*) AS n FROM (SELECT DISTINCT sport_id, code FROM grades) b
    WHERE (SELECT COUNT(*) FROM grade_names n WHERE n.sport_id = b.sport_id AND n.code = b.code) <> 9)");
  EXPECT_EQ(missing->int64("n"), 0);

  // Returns the name of the first row with that code, or an empty string when the code is absent.
  const auto first_name = [&](const std::string& target, const std::string& code) {
    for (const auto& g : data(target)) {
      if (g["code"] == code) return g["name"].get<std::string>();
    }
    return std::string();
  };
  EXPECT_EQ(first_name("/api/sports/judo/grades?lang=en", "WhiteYellow"), "White-Yellow");
  EXPECT_EQ(first_name("/api/sports/jjb/grades?lang=pt-BR", "Brown"), "Marrom");
  EXPECT_EQ(first_name("/api/sports/jjb/grades?lang=pt-PT", "Brown"), "Castanha");
  EXPECT_EQ(first_name("/api/sports/jjb/grades?lang=ja", "Black"), "黒帯");
  server.db().execute("DELETE FROM grade_names WHERE lang = 'it' AND code = 'Purple'");
  // With the Italian Purple name deleted, the French name is used, while Blue still has its
  // Italian name.
  EXPECT_EQ(first_name("/api/sports/jjb/grades?lang=it", "Purple"), "Violette");
  EXPECT_EQ(first_name("/api/sports/jjb/grades?lang=it", "Blue"), "Blu");
}

TEST_F(SportsTest, OtherSportsGradesAndUnknownSlugs) {
  std::set<std::string> judo;
  for (const auto& g : data("/api/sports/judo/grades")) judo.insert(g["code"].get<std::string>());
  for (const auto& code : {"White", "WhiteYellow", "OrangeGreen", "BlueBrown", "Brown", "Black", "Red10"}) {
    EXPECT_TRUE(judo.count(code)) << code;
  }
  EXPECT_FALSE(judo.count("Purple"));
  // 21 is four belts times five stripe counts (0 to 4), plus one black row.
  EXPECT_EQ(data("/api/sports/grappling/grades").size(), 21u);  // four striped belts and black
  // A known sport without grades gives an empty array, while an unknown slug gives 404.
  EXPECT_EQ(data("/api/sports/mma/grades"), json::array());
  EXPECT_EQ(http.get("/api/sports/karate/grades").status, 404);
}

TEST_F(SportsTest, FederationsAreListed) {
  const auto federations = data("/api/federations");
  std::set<std::string> slugs;
  for (const auto& f : federations) {
    slugs.insert(f["slug"].get<std::string>());
    EXPECT_TRUE(f["id"].is_number_integer());
    EXPECT_FALSE(f["name"].get<std::string>().empty());
    // logoUrl must be present as a key and null.
    EXPECT_TRUE(f.contains("logoUrl") && f["logoUrl"].is_null());
  }
  EXPECT_TRUE(slugs.count("cfjjb"));
  EXPECT_TRUE(slugs.count("ibjjf"));
  EXPECT_TRUE(slugs.count("ijf"));
}

}  // namespace
}  // namespace matwise::test
