/*
 * Drives the graduation endpoints through the HTTP API of a test server. The fixture adds a second
 * academy with its own professor, a classmate of the student and a member managed by the owner.
 * The tests check how a user's belt_color follows the latest graduation, that records are reached
 * only under their own user and a known sport, which relationships allow reading or writing, and
 * that invalid input names its field and stores nothing. Helpers build the paths, sign users in,
 * read the stored belt and count all stored graduations.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "academies/academy_fixture.hpp"
#include "academies/store.hpp"
#include "db/time.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

// The fixture's academy plus a second one (its owner and a professor), a
// second student of the first and a member the first one's owner manages.
class GraduationsTest : public ::testing::Test {
 protected:
  TestServer server;
  AcademyFixture f{server};
  // Filled in by SetUp; zero until then.
  std::int64_t other_academy = 0, other_professor_id = 0, classmate_id = 0, managed_id = 0;
  std::string other_professor, classmate;

  void SetUp() override {
    f.api.create_user("other-owner@example.org");
    other_academy = f.approved_academy(token("other-owner@example.org"), "Checkmat Porto");
    other_professor_id = f.api.create_user("other-professor@example.org");
    other_professor = token("other-professor@example.org");
    f.add_member(other_academy, other_professor_id, "professor");
    classmate_id = f.api.create_user("classmate@example.org");
    classmate = token("classmate@example.org");
    f.add_member(f.academy, classmate_id, "student");
    managed_id = f.api.create_user("managed@example.org");
    // The managed member gets an owner_managed membership straight through the store, inside a
    // transaction.
    server.db().transaction([&](db::Connection& c) {
      academies::insert_membership(c, f.academy, managed_id, "student", "owner_managed");
    });
  }

  // Signs the user in and returns the access token from the session response.
  std::string token(const std::string& email) { return f.api.session(email)["access_token"].get<std::string>(); }
  static std::string path(std::int64_t user, const std::string& last) {
    return "/api/users/" + std::to_string(user) + "/graduations/" + last;
  }
  std::int64_t sport_id(const std::string& slug) {
    return server.db().query_one("SELECT id FROM sports WHERE slug = ?", {slug})->int64("id");
  }
  // An empty optional means the user has no belt.
  std::optional<std::string> belt(std::int64_t user) {
    return server.db().query_one("SELECT belt_color FROM users WHERE id = ?", {user})->opt_text("belt_color");
  }
  // Counts graduations across all users, so a failed write shows up as an unchanged total.
  std::int64_t stored() { return server.db().query_one("SELECT COUNT(*) AS n FROM graduations")->int64("n"); }
  // Posts as the owner at midnight UTC of the given day and expects 201.
  json award(std::int64_t user, const std::string& code, const std::string& day, int stripes = 0) {
    const auto res = f.post(path(user, "jjb"), f.owner,
                            {{"beltColor", code}, {"stripes", stripes}, {"dateAwarded", day + "T00:00:00.000Z"}});
    EXPECT_EQ(res.status, 201) << res.body;
    return res.json()["data"];
  }
};

TEST_F(GraduationsTest, TheBeltFollowsTheLatestGraduationThroughEveryChange) {
  const auto jjb = sport_id("jjb");
  // The time of day is dropped on storage: 08:30 comes back as midnight in the response.
  auto res = f.post(path(f.student_id, "jjb"), f.student,
                    {{"sportId", jjb},
                     {"beltColor", "White"},
                     {"stripes", 0},
                     {"dateAwarded", "2019-09-02T08:30:00.000Z"},
                     {"awardedBy", "Julien Moreau"},
                     {"notes", "Premier cours"}});
  ASSERT_EQ(res.status, 201) << res.body;
  const auto white = res.json()["data"];
  EXPECT_EQ(white, json({{"id", white["id"]},
                         {"userId", f.student_id},
                         {"sportId", jjb},
                         {"beltColor", "White"},
                         {"stripes", 0},
                         {"dateAwarded", "2019-09-02T00:00:00.000Z"},
                         {"awardedBy", "Julien Moreau"},
                         {"notes", "Premier cours"}}));
  EXPECT_EQ(belt(f.student_id), "White");

  const auto blue = award(f.student_id, "Blue", "2021-06-15");
  // awardedBy was not sent, so it is stored as null.
  EXPECT_EQ(blue["awardedBy"], nullptr);
  EXPECT_EQ(belt(f.student_id), "Blue");
  // An older record does not move the belt; on the same day the later record wins.
  award(f.student_id, "White", "2020-05-01", 3);
  EXPECT_EQ(belt(f.student_id), "Blue");
  // Purple shares Blue's day; being the later record, it decides the belt.
  const auto purple = award(f.student_id, "Purple", "2021-06-15");
  EXPECT_EQ(belt(f.student_id), "Purple");

  res = f.get(path(f.student_id, "jjb"), f.student);
  ASSERT_EQ(res.status, 200);
  const auto list = res.json()["data"];
  // Four records: purple, blue, the 2020 white with 3 stripes, then the 2019 white.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]["id"], purple["id"]);  // newest first
  EXPECT_EQ(list[1]["id"], blue["id"]);
  EXPECT_EQ(list[3]["id"], white["id"]);
  // A sport with no records gives an empty array rather than an error.
  EXPECT_EQ(f.get(path(f.student_id, "judo"), f.student).json()["data"], json::array());

  // Moving the purple belt back in time makes blue the latest again.
  const auto purple_path = path(f.student_id, std::to_string(purple["id"].get<std::int64_t>()));
  // A professor of the academy may change the record; the date-only value is accepted and stored
  // at midnight.
  res = f.put(purple_path, f.professor, {{"beltColor", "Purple"}, {"stripes", 1}, {"dateAwarded", "2018-01-01"}});
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["stripes"], 1);
  EXPECT_EQ(res.json()["data"]["dateAwarded"], "2018-01-01T00:00:00.000Z");
  EXPECT_EQ(belt(f.student_id), "Blue");

  // With blue gone, the latest record is the 2020 white, so the belt becomes White.
  EXPECT_EQ(f.del(path(f.student_id, std::to_string(blue["id"].get<std::int64_t>())), f.owner).status, 204);
  EXPECT_EQ(belt(f.student_id), "White");
  const auto left = f.get(path(f.student_id, "jjb"), f.student).json()["data"];
  for (const auto& g : left) {
    EXPECT_EQ(f.del(path(f.student_id, std::to_string(g["id"].get<std::int64_t>())), f.student).status, 204);
  }
  // Removing every record clears the belt to null.
  EXPECT_EQ(belt(f.student_id), std::nullopt);
  // Purple was among the removed records, so its id is now unknown.
  EXPECT_EQ(f.del(purple_path, f.student).status, 404);
}

TEST_F(GraduationsTest, RecordsAreReachedOnlyThroughTheirOwnUser) {
  const auto mine = award(f.student_id, "Blue", "2021-06-15");
  const auto id = std::to_string(mine["id"].get<std::int64_t>());
  const json body = {{"beltColor", "Purple"}, {"dateAwarded", "2023-01-01"}};
  // The owner may write the classmate's graduations, but not this one under the classmate's id.
  EXPECT_EQ(f.put(path(classmate_id, id), f.owner, body).status, 404);
  EXPECT_EQ(f.del(path(classmate_id, id), f.owner).status, 404);
  // A non-numeric record id, an unknown sport slug and an unknown user all give 404, even to an
  // administrator.
  EXPECT_EQ(f.put(path(f.student_id, "abc"), f.owner, body).status, 404);
  EXPECT_EQ(f.post(path(f.student_id, "karate"), f.owner, body).status, 404);
  EXPECT_EQ(f.get(path(f.student_id, "karate"), f.owner).status, 404);
  EXPECT_EQ(f.get(path(999999, "jjb"), f.admin).status, 404);
  EXPECT_EQ(belt(f.student_id), "Blue");
}

TEST_F(GraduationsTest, WhoMayReadAndWrite) {
  struct Case {
    const char* who;
    std::string token;
    std::int64_t user;
    int read, write;
  };
  // Callers with no tie to the member get 404, so the member's existence is not revealed. A
  // classmate may read but not write, and a missing token gives 401 before any lookup.
  const Case cases[] = {
      {"the member himself", f.student, f.student_id, 200, 201},
      {"an administrator", f.admin, f.student_id, 200, 201},
      {"the owner of his academy", f.owner, f.student_id, 200, 201},
      {"a professor of his academy", f.professor, f.student_id, 200, 201},
      {"the owner, for a member he manages", f.owner, managed_id, 200, 201},
      {"a classmate", classmate, f.student_id, 200, 403},
      {"a professor of another academy", other_professor, f.student_id, 404, 404},
      {"the owner, for someone awaiting approval", f.owner, f.pending_id, 404, 404},
      {"someone awaiting approval, for a member", f.pending, f.student_id, 404, 404},
      {"an outsider", f.outsider, f.student_id, 404, 404},
      {"nobody signed in", "", f.student_id, 401, 401},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f.get(path(c.user, "jjb"), c.token).status, c.read) << c.who;
    const auto before = stored();
    const auto res = f.post(path(c.user, "jjb"), c.token, {{"beltColor", "Blue"}, {"dateAwarded", "2022-02-02"}});
    EXPECT_EQ(res.status, c.write) << c.who << " " << res.body;
    // A row is stored only when the post succeeds.
    EXPECT_EQ(stored(), before + (c.write == 201 ? 1 : 0)) << c.who;
  }

  // Changing and removing take the same rights as creating.
  const auto id = std::to_string(award(f.student_id, "White", "2020-01-01")["id"].get<std::int64_t>());
  const json body = {{"beltColor", "White"}, {"stripes", 1}, {"dateAwarded", "2020-06-01"}};
  EXPECT_EQ(f.put(path(f.student_id, id), classmate, body).status, 403);
  EXPECT_EQ(f.del(path(f.student_id, id), classmate).status, 403);
  EXPECT_EQ(f.put(path(f.student_id, id), other_professor, body).status, 404);
  EXPECT_EQ(f.del(path(f.student_id, id), other_professor).status, 404);
  EXPECT_EQ(f.put(path(f.student_id, id), f.professor, body).status, 200);
  EXPECT_EQ(f.del(path(f.student_id, id), f.professor).status, 204);
}

TEST_F(GraduationsTest, InvalidGraduationsNameTheirFieldAndStoreNothing) {
  // The birthday sets the earliest allowed date. The stored Blue belt must survive every rejected
  // post.
  server.db().execute("UPDATE users SET birthday = '2000-05-01', belt_color = 'Blue' WHERE id = ?", {f.student_id});
  // Returns the UTC date the given number of days from now.
  const auto in_days = [](int days) {
    return db::format_utc(std::chrono::system_clock::now() + std::chrono::hours(24 * days)).substr(0, 10);
  };
  struct Case {
    const char* slug;
    json body;
    const char* field;
  };
  const json judo = sport_id("judo");
  // Each case breaks exactly one rule, so errors must hold exactly one entry, under the named
  // field. A sportId in the body that names a different sport from the path is itself an error.
  const Case cases[] = {
      {"jjb", {{"dateAwarded", "2021-01-01"}}, "beltColor"},
      {"jjb", {{"beltColor", "Pink"}, {"dateAwarded", "2021-01-01"}}, "beltColor"},
      {"jjb", {{"beltColor", "WhiteYellow"}, {"dateAwarded", "2021-01-01"}}, "beltColor"},  // a judo belt
      {"grappling", {{"beltColor", "Gray"}, {"dateAwarded", "2021-01-01"}}, "beltColor"},
      {"jjb", {{"beltColor", "Blue"}, {"stripes", 5}, {"dateAwarded", "2021-01-01"}}, "stripes"},
      {"jjb", {{"beltColor", "Blue"}, {"stripes", -1}, {"dateAwarded", "2021-01-01"}}, "stripes"},
      {"jjb", {{"beltColor", "Blue"}, {"stripes", "two"}, {"dateAwarded", "2021-01-01"}}, "stripes"},
      {"jjb", {{"beltColor", "Black"}, {"stripes", 1}, {"dateAwarded", "2021-01-01"}}, "stripes"},
      {"judo", {{"beltColor", "Yellow"}, {"stripes", 2}, {"dateAwarded", "2021-01-01"}}, "stripes"},
      {"jjb", {{"beltColor", "Blue"}}, "dateAwarded"},
      {"jjb", {{"beltColor", "Blue"}, {"dateAwarded", "2021-02-30"}}, "dateAwarded"},
      {"jjb", {{"beltColor", "Blue"}, {"dateAwarded", "yesterday"}}, "dateAwarded"},
      {"jjb", {{"beltColor", "Blue"}, {"dateAwarded", in_days(3)}}, "dateAwarded"},
      {"jjb", {{"beltColor", "Blue"}, {"dateAwarded", "2000-04-30"}}, "dateAwarded"},
      {"mma", {{"beltColor", "Blue"}, {"dateAwarded", "2021-01-01"}}, "sportId"},
      {"conditioning", {{"beltColor", "Blue"}, {"dateAwarded", "2021-01-01"}}, "sportId"},
      {"jjb", {{"sportId", judo}, {"beltColor", "Blue"}, {"dateAwarded", "2021-01-01"}}, "sportId"},
      {"jjb", {{"beltColor", "Blue"}, {"dateAwarded", "2021-01-01"}, {"awardedBy", std::string(101, 'x')}},
       "awardedBy"},
  };
  for (const auto& c : cases) {
    const auto res = f.post(path(f.student_id, c.slug), f.student, c.body);
    EXPECT_EQ(res.status, 400) << c.body.dump() << " " << res.body;
    const auto errors = res.json()["errors"];
    EXPECT_TRUE(errors.contains(c.field)) << c.body.dump() << " " << res.body;
    EXPECT_EQ(errors.size(), 1u) << res.body;
  }
  // No case stored anything, and the belt was not recomputed.
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(belt(f.student_id), "Blue");

  // The edges that hold: the birthday itself, today, a black belt without
  // stripes, a judo belt, a date-time from a picker.
  for (const auto& [slug, body] : std::vector<std::pair<std::string, json>>{
           {"jjb", {{"beltColor", "White"}, {"dateAwarded", "2000-05-01"}}},
           {"jjb", {{"beltColor", "Blue"}, {"stripes", 4}, {"dateAwarded", in_days(0)}}},
           {"jjb", {{"beltColor", "Black"}, {"stripes", 0}, {"dateAwarded", "2021-01-01"}}},
           {"judo", {{"sportId", judo}, {"beltColor", "WhiteYellow"}, {"dateAwarded", "2010-03-01T09:00:00+01:00"}}},
       }) {
    EXPECT_EQ(f.post(path(f.student_id, slug), f.student, body).status, 201) << body.dump();
  }

  // An update is checked the same way, against the sport it names.
  const auto id = std::to_string(award(f.student_id, "Blue", "2021-01-01")["id"].get<std::int64_t>());
  // The belt is checked against the sport named in the update: Purple is refused for judo, an
  // unknown sport id is refused, and Green is accepted and moves the record to judo.
  auto res = f.put(path(f.student_id, id), f.student,
                   {{"sportId", judo}, {"beltColor", "Purple"}, {"dateAwarded", "2021-01-01"}});
  EXPECT_EQ(res.status, 400);
  EXPECT_TRUE(res.json()["errors"].contains("beltColor")) << res.body;
  res = f.put(path(f.student_id, id), f.student,
              {{"sportId", 999999}, {"beltColor", "Purple"}, {"dateAwarded", "2021-01-01"}});
  EXPECT_EQ(res.status, 400);
  EXPECT_TRUE(res.json()["errors"].contains("sportId")) << res.body;
  res = f.put(path(f.student_id, id), f.student, {{"sportId", judo}, {"beltColor", "Green"}, {"dateAwarded", "2021-01-01"}});
  EXPECT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["sportId"], judo);
}

}  // namespace
}  // namespace matwise::test
