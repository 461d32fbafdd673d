/*
 * Exercises the athlete endpoints over HTTP against a test server: sport profiles, federation
 * licences and the two fighter stats lists. It checks who may read or write a member's records,
 * how licence numbers are checked and trimmed, how profiles are stored per sport, and that
 * deleting an account takes its rows with it. AthletesTest builds on AcademyFixture and adds a
 * second academy with its own professor, a classmate and an owner-managed member in SetUp. Each
 * test then calls f.get, f.put and f.del with bearer tokens and asserts on statuses, bodies and
 * table row counts.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "academies/academy_fixture.hpp"
#include "academies/store.hpp"
#include "db/time.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

// The fixture's academy plus a second one with a professor, a classmate of
// the student and a member the first academy's owner manages.
class AthletesTest : public ::testing::Test {
 protected:
  TestServer server;
  AcademyFixture f{server};
  // Ids that SetUp fills; they stay zero until SetUp has run.
  std::int64_t other_academy = 0, other_professor_id = 0, classmate_id = 0, managed_id = 0;
  std::string other_professor, classmate;

  // Each account is created before token() asks for its session, and the second owner's token is
  // needed before approved_academy can create the academy.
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
    // The managed member is written straight to the store with the source "owner_managed" rather
    // than through add_member, so it is the only member of that kind in these tests.
    server.db().transaction([&](db::Connection& c) {
      academies::insert_membership(c, f.academy, managed_id, "student", "owner_managed");
    });
  }

  // Opens a fresh session for the email and returns its access token, so the account must already
  // exist.
  std::string token(const std::string& email) { return f.api.session(email)["access_token"].get<std::string>(); }
  // Path builders: user(7) gives "/api/users/7", profiles(7) gives "/api/users/7/sport-profiles"
  // and licences(7) gives "/api/users/7/federation-licenses".
  static std::string user(std::int64_t id) { return "/api/users/" + std::to_string(id); }
  static std::string profiles(std::int64_t id) { return user(id) + "/sport-profiles"; }
  static std::string licences(std::int64_t id) { return user(id) + "/federation-licenses"; }
  // Counts every row of the table across all users, so the assertions on it cover the whole
  // database and not only the student.
  std::int64_t count(const char* table) {
    return server.db().query_one(std::string("SELECT COUNT(*) AS n FROM ") + table)->int64("n");
  }
  // Shifts now by whole days and keeps the first ten characters of the UTC timestamp, the date
  // part; for example in_days(-2) gives the day two days before today.
  static std::string in_days(int days) {
    return db::format_utc(std::chrono::system_clock::now() + std::chrono::hours(24) * days).substr(0, 10);
  }
};

// A table of callers against one target user, checking the status each endpoint returns to each
// caller.
TEST_F(AthletesTest, WhoReachesWhichRecords) {
  struct Case {
    const char* who;
    std::string token;
    std::int64_t user;
    // Expected statuses, in order, for reading the profiles, writing a profile, every licence
    // call, and both stats lists.
    int profile_read, profile_write, licences, fighter;
  };
  // 404 stands for "no link to this user", whether the user exists or not, while 401 is kept for a
  // missing token; a classmate may read profiles but not licences or stats.
  const Case cases[] = {
      {"the member himself", f.student, f.student_id, 200, 200, 200, 200},
      {"an administrator", f.admin, f.student_id, 200, 403, 200, 200},
      {"the owner of his academy", f.owner, f.student_id, 200, 403, 200, 200},
      {"a professor of his academy", f.professor, f.student_id, 200, 403, 200, 200},
      {"the owner, for a member he manages", f.owner, managed_id, 200, 403, 200, 200},
      {"a classmate", classmate, f.student_id, 200, 403, 404, 404},
      {"a professor of another academy", other_professor, f.student_id, 404, 404, 404, 404},
      {"the owner, for someone awaiting approval", f.owner, f.pending_id, 404, 404, 404, 404},
      {"someone awaiting approval, for a member", f.pending, f.student_id, 404, 404, 404, 404},
      {"an outsider", f.outsider, f.student_id, 404, 404, 404, 404},
      {"anyone, for an account that does not exist", f.admin, 999999, 404, 404, 404, 404},
      {"nobody signed in", "", f.student_id, 401, 401, 401, 401},
  };
  const json profile = {{"description", "d"}, {"gameplan", "g"}, {"gameStyle", "s"}};
  const json card = {{"primaryIdentifier", "IB-1"}, {"expiresAt", nullptr}};
  for (const auto& c : cases) {
    const auto u = c.user;
    EXPECT_EQ(f.get(profiles(u), c.token).status, c.profile_read) << c.who;
    EXPECT_EQ(f.put(profiles(u) + "/jjb", c.token, profile).status, c.profile_write) << c.who;
    EXPECT_EQ(f.get(licences(u), c.token).status, c.licences) << c.who;
    // Each case that manages to store a card deletes it again in the same pass, so every case
    // starts with no licence.
    const auto put = f.put(licences(u) + "/ibjjf", c.token, card);
    EXPECT_EQ(put.status, c.licences) << c.who << " " << put.body;
    // A delete that is allowed answers 204; a refused one repeats the refusal status of the other
    // licence calls.
    EXPECT_EQ(f.del(licences(u) + "/ibjjf", c.token).status, c.licences == 200 ? 204 : c.licences) << c.who;
    // Refusals read no body: a stranger learns nothing from a validation answer.
    EXPECT_EQ(f.put(licences(u) + "/ibjjf", c.token, json::object()).status, c.licences == 200 ? 400 : c.licences)
        << c.who;
    // Both stats endpoints share the fighter column, because the same callers are let through to
    // each.
    for (const auto* stats : {"/stats/materials", "/stats/relevance-tags"}) {
      EXPECT_EQ(f.get(user(u) + stats, c.token).status, c.fighter) << c.who << stats;
    }
  }
  // Each stored card was deleted in its own iteration and the empty-body PUT fails validation, so
  // nothing remains.
  EXPECT_EQ(count("federation_licenses"), 0);
  // Only the student wrote his own profile; nobody else may.
  EXPECT_EQ(count("sport_profiles"), 1);
}

TEST_F(AthletesTest, ALicencePerFederationIsAddedReplacedAndRemoved) {
  const auto mine = licences(f.student_id);
  // The padding spaces are trimmed before storage, as the expected "2024118736" shows.
  auto res = f.put(mine + "/cfjjb", f.student, {{"primaryIdentifier", "  2024118736 "}, {"expiresAt", nullptr}});
  ASSERT_EQ(res.status, 200) << res.body;
  const auto first = res.json()["data"];
  // The id comes from the response itself because the database assigns it; every other field is
  // pinned.
  EXPECT_EQ(first, json({{"id", first["id"]},
                         {"federationSlug", "cfjjb"},
                         {"federationName", "Confédération Française de Jiu-Jitsu Brésilien"},
                         {"primaryIdentifier", "2024118736"},
                         {"expiresAt", nullptr},
                         {"expired", false}}));

  // The same federation again replaces the number; a picker's date-time keeps its day.
  res = f.put(mine + "/cfjjb", f.owner, {{"primaryIdentifier", "77"}, {"expiresAt", in_days(30) + "T00:00:00.000Z"}});
  ASSERT_EQ(res.status, 200) << res.body;
  // Writing the same federation again keeps the row id, so a PUT is an upsert keyed on the user
  // and the federation.
  EXPECT_EQ(res.json()["data"]["id"], first["id"]);
  EXPECT_EQ(res.json()["data"]["primaryIdentifier"], "77");
  // The time part of the submitted date-time is dropped and only the day is stored.
  EXPECT_EQ(res.json()["data"]["expiresAt"], in_days(30));
  EXPECT_EQ(res.json()["data"]["expired"], false);

  // A card is expired once its last day is behind; other federations take any character.
  ASSERT_EQ(f.put(mine + "/ibjjf", f.admin, {{"primaryIdentifier", "IB-558204"}, {"expiresAt", in_days(-2)}}).status,
            200);
  // AJP accepts a space and letters in the number, unlike CFJJB.
  ASSERT_EQ(f.put(mine + "/ajp", f.student, {{"primaryIdentifier", "AJP 12"}, {"expiresAt", in_days(2)}}).status, 200);
  // A professor of the student's academy may list the licences.
  res = f.get(mine, f.professor);
  ASSERT_EQ(res.status, 200);
  const auto list = res.json()["data"];
  // The expected order is not by expiry date: ajp expires in two days yet comes after cfjjb, which
  // expires in thirty.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["federationSlug"], "ibjjf");
  EXPECT_EQ(list[0]["expired"], true);
  EXPECT_EQ(list[1]["federationSlug"], "cfjjb");
  EXPECT_EQ(list[2]["expired"], false);
  // The owner may read a classmate's licences and gets an empty list rather than 404, since the
  // classmate belongs to his academy.
  EXPECT_EQ(f.get(licences(classmate_id), f.owner).json()["data"], json::array());

  EXPECT_EQ(f.del(mine + "/ibjjf", f.student).status, 204);
  // The card is already gone, so a second delete answers 404 instead of 204.
  EXPECT_EQ(f.del(mine + "/ibjjf", f.student).status, 404);
  EXPECT_EQ(f.del(mine + "/nowhere", f.student).status, 404);
  // An unknown federation answers 404 on PUT before any check of the body.
  EXPECT_EQ(f.put(mine + "/nowhere", f.student, {{"primaryIdentifier", "1"}}).status, 404);
  // Only cfjjb and ajp remain after ibjjf was removed.
  EXPECT_EQ(f.get(mine, f.student).json()["data"].size(), 2u);
}

TEST_F(AthletesTest, LicenceNumbersAreCheckedAgainstTheFederation) {
  const auto mine = licences(f.student_id);
  struct Case {
    const char* federation;
    json body;
    const char* field;
  };
  // Each body breaks exactly one rule: CFJJB numbers must be ASCII digits only, while IBJJF
  // numbers must be a string with content, a single line and at most 128 characters, and a given
  // expiresAt must be a real calendar date.
  const Case cases[] = {
      {"cfjjb", {{"primaryIdentifier", "12A4"}}, "primaryIdentifier"},
      {"cfjjb", {{"primaryIdentifier", "12 34"}}, "primaryIdentifier"},
      {"cfjjb", {{"primaryIdentifier", "١٢٣"}}, "primaryIdentifier"},  // digits of another script
      {"ibjjf", {{"primaryIdentifier", std::string(129, '7')}}, "primaryIdentifier"},
      {"ibjjf", {{"primaryIdentifier", "   "}}, "primaryIdentifier"},
      {"ibjjf", json::object(), "primaryIdentifier"},
      {"ibjjf", {{"primaryIdentifier", 12}}, "primaryIdentifier"},
      {"ibjjf", {{"primaryIdentifier", "IB-1\nIB-2"}}, "primaryIdentifier"},
      {"ibjjf", {{"primaryIdentifier", "IB-1"}, {"expiresAt", "2026-02-30"}}, "expiresAt"},
      {"ibjjf", {{"primaryIdentifier", "IB-1"}, {"expiresAt", "soon"}}, "expiresAt"},
  };
  for (const auto& c : cases) {
    // lang=en fixes the language of the error text asserted below.
    const auto res = f.put(mine + "/" + c.federation + "?lang=en", f.student, c.body);
    EXPECT_EQ(res.status, 400) << c.body.dump() << " " << res.body;
    const auto errors = res.json()["errors"];
    EXPECT_TRUE(errors.contains(c.field)) << c.body.dump() << " " << res.body;
    // A single error per body shows that a bad date is not also reported against a valid number.
    EXPECT_EQ(errors.size(), 1u) << res.body;
  }
  const auto letter = f.put(mine + "/cfjjb?lang=en", f.student, {{"primaryIdentifier", "12A4"}});
  EXPECT_EQ(letter.json()["errors"]["primaryIdentifier"][0], "This licence number must contain digits only.");
  // No failed PUT stored a row.
  EXPECT_EQ(count("federation_licenses"), 0);

  // The edges that hold: 128 characters, digits with spaces around them.
  EXPECT_EQ(f.put(mine + "/ibjjf", f.student, {{"primaryIdentifier", std::string(128, 'x')}}).status, 200);
  // Trimming happens before the digit check, and leading zeros are kept as text.
  EXPECT_EQ(f.put(mine + "/cfjjb", f.student, {{"primaryIdentifier", " 0012 "}}).json()["data"]["primaryIdentifier"],
            "0012");
}

TEST_F(AthletesTest, ASportProfileIsWrittenByItsOwnerAndReadInTheCallersLanguage) {
  const auto mine = profiles(f.student_id);
  // A user with no profiles gets an empty array, not 404.
  EXPECT_EQ(f.get(mine, f.student).json()["data"], json::array());
  auto res = f.put(mine + "/jjb?lang=en", f.student,
                   {{"description", "Blue belt, four sessions a week."},
                    {"gameplan", "Pull guard,\nsweep, then take the back."},
                    {"gameStyle", " Guard player "}});
  ASSERT_EQ(res.status, 200) << res.body;
  // The sport name is localised, so it is read from the response rather than written out here.
  const auto sport_en = res.json()["data"]["sport_name"].get<std::string>();
  EXPECT_EQ(res.json()["data"], json({{"sport_slug", "jjb"},
                                      {"sport_name", sport_en},
                                      {"description", "Blue belt, four sessions a week."},
                                      {"gameplan", "Pull guard,\nsweep, then take the back."},
                                      {"gameStyle", "Guard player"}}));
  // A second sport makes a second row, the one counted at the end.
  ASSERT_EQ(f.put(mine + "/judo", f.student, {{"gameStyle", "Uchi mata"}}).status, 200);
  // A second save replaces every text; a text left out is emptied.
  ASSERT_EQ(f.put(mine + "/jjb", f.student, {{"gameStyle", "Passer"}}).status, 200);

  // A classmate reads the profiles in French; the response order is not assumed, so the jjb entry
  // is picked by its slug.
  res = f.get(mine + "?lang=fr", classmate);
  ASSERT_EQ(res.status, 200);
  const auto list = res.json()["data"];
  ASSERT_EQ(list.size(), 2u);
  const auto jjb = list[0]["sport_slug"] == "jjb" ? list[0] : list[1];
  EXPECT_EQ(jjb["gameStyle"], "Passer");
  EXPECT_EQ(jjb["description"], "");
  EXPECT_EQ(jjb["gameplan"], "");
  EXPECT_NE(jjb["sport_name"], "");

  // An unknown sport slug answers 404.
  EXPECT_EQ(f.put(mine + "/karate", f.student, {{"gameStyle", "x"}}).status, 404);
  // Three faults at once: text over 4000 characters, a number in place of a string, and a line
  // break in the game style; all three are reported together.
  res = f.put(mine + "/jjb", f.student,
              {{"description", std::string(4001, 'a')}, {"gameplan", 3}, {"gameStyle", "a\nb"}});
  ASSERT_EQ(res.status, 400);
  const auto errors = res.json()["errors"];
  EXPECT_TRUE(errors.contains("description") && errors.contains("gameplan") && errors.contains("gameStyle"))
      << res.body;
  // 4000 characters is the limit that still saves.
  EXPECT_EQ(f.put(mine + "/jjb", f.student, {{"description", std::string(4000, 'a')}}).status, 200);
  // jjb and judo only: the failed save added no row.
  EXPECT_EQ(count("sport_profiles"), 2);
}

TEST_F(AthletesTest, DeletingAnAccountRemovesItsProfilesAndLicences) {
  ASSERT_EQ(f.put(profiles(f.student_id) + "/jjb", f.student, {{"gameStyle", "Guard player"}}).status, 200);
  ASSERT_EQ(f.put(licences(f.student_id) + "/cfjjb", f.student, {{"primaryIdentifier", "1"}}).status, 200);
  // The classmate's licence must survive the student's deletion, which is why one row remains.
  ASSERT_EQ(f.put(licences(classmate_id) + "/cfjjb", classmate, {{"primaryIdentifier", "2"}}).status, 200);
  ASSERT_EQ(f.del("/api/users/me", f.student).status, 204);
  EXPECT_EQ(count("sport_profiles"), 0);
  EXPECT_EQ(count("federation_licenses"), 1);
  // Once the account is gone even an administrator gets 404 for it.
  EXPECT_EQ(f.get(licences(f.student_id), f.admin).status, 404);
}

}  // namespace
}  // namespace matwise::test
