/*
 * Tests the class endpoints with ClassFixture's roles. It checks who may read, join, edit, cancel
 * and delete, and who sees students' contacts and notes. It also covers moving, canceling and
 * reactivating a class and how enrolment start times follow, validation errors that change
 * nothing, academy lists by local day with paging, and a member's class history with filters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class ClassesTest : public ::testing::Test {
 protected:
  TestServer server;
  ClassFixture f{server};
};

TEST_F(ClassesTest, WhoMayReadJoinCancelAndEdit) {
  // The expected status of each action for this role.
  struct Who {
    const char* name;
    std::string token;
    int read, join, cancel, edit;
  };
  // Those outside the academy get 404 rather than 403, so they never learn the class exists.
  const std::vector<Who> people = {
      // The assistant is a student of the academy: he may cancel as one of
      // the teaching team, not edit as staff.
      {"student", f.student, 200, 204, 403, 403},
      {"professor", f.professor, 200, 204, 204, 200},
      {"assistant", f.assistant, 200, 204, 204, 403},
      {"owner", f.owner, 200, 204, 204, 200},
      {"outsider", f.outsider, 404, 404, 404, 404},
      {"owner of another academy", f.stranger_owner, 404, 404, 404, 404},
      {"pending member", f.pending, 404, 404, 404, 404},
      // Administrators manage every academy but hold no place to take in it.
      {"admin", f.admin, 200, 403, 204, 200},
  };
  for (const auto& who : people) {
    SCOPED_TRACE(who.name);
    // A fresh class per role, so an edit or cancel by one role cannot affect the next.
    const auto id = f.make_class();
    f.make_assistant(id, f.assistant_id);
    EXPECT_EQ(f.get(ClassFixture::cls(id), who.token).status, who.read);
    EXPECT_EQ(f.post(ClassFixture::cls(id) + "/join", who.token, json::object()).status, who.join);
    EXPECT_EQ(f.put(ClassFixture::cls(id), who.token, {{"title", "Renamed"}}).status, who.edit);
    // The title changes only when the edit was accepted.
    EXPECT_EQ(f.row(id).title, who.edit == 200 ? "Renamed" : "Fundamentals");
    EXPECT_EQ(f.post(ClassFixture::cls(id) + "/cancel", who.token, {{"reason", "Mats"}}).status, who.cancel);
    // The class is canceled only when the cancel was accepted.
    EXPECT_EQ(f.row(id).status, who.cancel == 204 ? "canceled" : "normal");
    // Deleting is the administrators' alone.
    EXPECT_EQ(f.del(ClassFixture::cls(id), who.token).status, who.read == 404 ? 404 : who.name == std::string("admin") ? 204 : 403);
  }
}

TEST_F(ClassesTest, StudentsContactAndNotesOnlyForTeamAndOwners) {
  const auto id = f.make_class();
  f.make_assistant(id, f.assistant_id);
  // Gives the class one enrolled student for the visibility checks.
  ASSERT_EQ(f.post(ClassFixture::cls(id) + "/join", f.student, json::object()).status, 204);
  ASSERT_EQ(f.put(ClassFixture::cls(id) + "/notes", f.assistant, {{"notes", "Knee: no leg locks"}}).status, 200);
  std::int64_t other_professor_id = 0;
  const auto other_professor = f.signed_in_student("prof2@example.org", other_professor_id);
  // Makes this member a professor of the academy who does not teach this class.
  f.server.db().execute("UPDATE academy_memberships SET role = 'professor' WHERE user_id = ?", {other_professor_id});
  struct Case {
    const char* name;
    std::string token;
    bool sees;
  };
  for (const auto& c : std::vector<Case>{{"student", f.student, false},
                                         {"professor of another class", other_professor, false},
                                         {"assistant", f.assistant, true},
                                         {"class professor", f.professor, true},
                                         {"owner", f.owner, true},
                                         {"admin", f.admin, true}}) {
    SCOPED_TRACE(c.name);
    const auto res = f.get(ClassFixture::cls(id), c.token);
    ASSERT_EQ(res.status, 200) << res.body;
    const auto body = res.json()["data"];
    ASSERT_EQ(body["students"].size(), 1u);
    EXPECT_EQ(body["students"][0]["id"], f.student_id);
    // The email and the notes are shown to exactly the roles in the sees column.
    EXPECT_EQ(body["students"][0].contains("email"), c.sees);
    EXPECT_EQ(body.contains("notes"), c.sees);
    if (c.sees) {
      EXPECT_EQ(body["notes"][0]["notes"], "Knee: no leg locks");
    }
    // Only the enrolled student sees is_enrolled as true.
    EXPECT_EQ(body["is_enrolled"], c.token == f.student);
  }
}

TEST_F(ClassesTest, MoveFollowsInstantsAndCarriesEnrolments) {
  const auto id = f.make_class_at("2031-01-09T18:00:00.000Z", f.academy, "Fundamentals");
  const std::string original = "2031-01-09T18:00:00.000Z";
  ASSERT_EQ(f.post(ClassFixture::cls(id) + "/join", f.student, json::object()).status, 204);
  const auto starts_at = [&] {
    // The enrolment keeps its own start time, which must follow the class.
    return f.server.db().query_one("SELECT starts_at FROM class_enrollments WHERE class_id = ?", {id})->text("starts_at");
  };
  // A day later: moved, and the enrolment moves with it.
  auto res = f.put(ClassFixture::cls(id), f.owner, {{"actual_date", "2031-01-10T18:30:00.000Z"}, {"status", "moved"}});
  // A move is a new actual_date with status moved. original_date keeps the scheduled time.
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["status"], "moved");
  EXPECT_EQ(res.json()["data"]["start_time"], "2031-01-10T18:30:00.000Z");
  // The end follows the start by the default 60 minutes.
  EXPECT_EQ(res.json()["data"]["end_time"], "2031-01-10T19:30:00.000Z");
  EXPECT_EQ(res.json()["data"]["original_date"], original);
  EXPECT_EQ(starts_at(), "2031-01-10T18:30:00.000Z");

  // The scheduled instant written in another zone is the same instant: back to normal.
  res = f.put(ClassFixture::cls(id), f.owner, {{"actual_date", "2031-01-09T19:00:00+01:00"}});
  // 19:00 at +01:00 is 18:00 UTC, the original start. The move is undone: status normal and no
  // actual_date.
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["status"], "normal");
  EXPECT_TRUE(res.json()["data"]["actual_date"].is_null());
  EXPECT_EQ(starts_at(), original);

  // Moved, canceled, reactivated: it comes back at its new date.
  ASSERT_EQ(f.put(ClassFixture::cls(id), f.owner, {{"actual_date", "2031-01-10T18:30:00.000Z"}}).status, 200);
  // The professor cancels the class moved back to the 10th.
  ASSERT_EQ(f.post(ClassFixture::cls(id) + "/cancel", f.professor, {{"reason", "Flooded"}}).status, 204);
  EXPECT_EQ(f.row(id).cancel_reason.value_or(""), "Flooded");
  // A canceled class takes no date change and no join.
  res = f.put(ClassFixture::cls(id), f.owner, {{"status", "normal"}});
  // While canceled, a date or status change is refused with 409.
  EXPECT_EQ(res.status, 409);
  EXPECT_EQ(res.json()["error"]["code"], "class_canceled");
  EXPECT_EQ(f.post(ClassFixture::cls(id) + "/join", f.assistant, json::object()).status, 409);
  ASSERT_EQ(f.post(ClassFixture::cls(id) + "/reactivate", f.professor, json::object()).status, 204);
  // Reactivation keeps the move made before the cancel.
  EXPECT_EQ(f.row(id).status, "moved");
  // Resetting the status alone drops the new date.
  res = f.put(ClassFixture::cls(id), f.owner, {{"status", "normal"}});
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(f.row(id).status, "normal");
  // Setting status normal alone clears actual_date and returns the enrolment to the original
  // start.
  EXPECT_FALSE(f.row(id).actual_date);
  EXPECT_EQ(starts_at(), original);
  // The older screens cancel through the update.
  ASSERT_EQ(f.put(ClassFixture::cls(id), f.professor, {{"status", "canceled"}}).status, 200);
  EXPECT_EQ(f.row(id).status, "canceled");
  ASSERT_EQ(f.post(ClassFixture::cls(id) + "/reactivate", f.owner, json::object()).status, 204);
  EXPECT_EQ(f.row(id).status, "normal");
  // A professor who no longer teaches it may edit it but not cancel it.
  ASSERT_EQ(f.put(ClassFixture::cls(id), f.owner, {{"professor_id", f.coowner_id}}).status, 200);
  EXPECT_EQ(f.put(ClassFixture::cls(id), f.professor, {{"status", "canceled"}}).status, 403);
  // The refused cancel left the class unchanged.
  EXPECT_EQ(f.row(id).status, "normal");
}

TEST_F(ClassesTest, BadBodiesNameTheirFieldsAndChangeNothing) {
  const auto id = f.make_class();
  f.make_assistant(id, f.assistant_id);
  struct Case {
    const char* method;
    std::string path;
    json body;
    std::string field;
  };
  // The path of the class that every case targets.
  const auto c = ClassFixture::cls(id);
  // Each case is sent by the owner and must fail on the named field. A date without a zone, an
  // empty object and a status of moved without actual_date are all rejected.
  const std::vector<Case> cases = {
      {"PUT", c, {{"title", 5}}, "title"},
      {"PUT", c, {{"title", std::string(201, 'a')}}, "title"},
      {"PUT", c, {{"actual_date", "next tuesday"}}, "actual_date"},
      {"PUT", c, {{"actual_date", "2031-01-10T18:30:00"}}, "actual_date"},  // no zone
      {"PUT", c, {{"actual_date", "0001-01-01T00:30:00+01:00"}}, "actual_date"},
      {"PUT", c, {{"status", "postponed"}}, "status"},
      {"PUT", c, {{"status", "moved"}}, "actual_date"},
      {"PUT", c, {{"professor_id", f.student_id}}, "professor_id"},
      {"PUT", c, {{"professor_id", f.stranger_id}}, "professor_id"},
      {"PUT", c, {{"address_id", 999999}}, "address_id"},
      {"PUT", c, {{"sport_id", 999999}}, "sport_id"},
      {"PUT", c, {{"max_capacity", 0}}, "max_capacity"},
      {"PUT", c, {{"duration_min", 0}}, "duration_min"},
      {"PUT", c, {{"difficulty", "legendary"}}, "difficulty"},
      {"PUT", c, {{"required_materials", json::array({"Kimono", 3})}}, "required_materials"},
      {"PUT", c, {{"required_materials", "Kimono"}}, "required_materials"},
      // Several at once are reported together.
      {"PUT", c, {{"title", "Fine"}, {"address_id", 999999}, {"status", "x"}}, "status"},
      {"POST", c + "/cancel", {{"reason", 12}}, "reason"},
      {"PUT", c + "/notes", {{"notes", ""}}, "notes"},
      {"PUT", c + "/notes", {{"notes", std::string(501, 'n')}}, "notes"},
      {"POST", c + "/videos", {{"title", "Guard"}, {"url", "javascript:alert(1)"}}, "url"},
      {"POST", c + "/videos", {{"title", "Guard"}, {"url", "ftp://example.org/v.mp4"}}, "url"},
      {"POST", c + "/videos", {{"title", "Guard"}}, "url"},
      {"POST", c + "/assistant-professors", {{"userId", "seven"}}, "userId"},
      {"POST", c + "/assistant-professors", {{"userId", f.stranger_id}}, "userId"},
      {"POST", c + "/assistant-professors/bulk", {{"userIds", json::array({f.elodie, f.zoe})}}, "userIds"},
      {"POST", c + "/assistant-professors/bulk", json::object(), "userIds"},
  };
  // A snapshot of the class before any bad request, compared at the end.
  const auto before = f.get(c, f.owner).body;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.body.dump());
    // A generic request, so one loop can send both PUT and POST with the owner's bearer.
    const auto res = f.api.http().request(k.method, k.path, k.body.dump(),
                                          {{"Authorization", "Bearer " + f.owner}, {"Content-Type", "application/json"}});
    ASSERT_EQ(res.status, 400) << res.body;
    EXPECT_TRUE(res.json()["errors"].contains(k.field)) << res.body;
  }
  // Byte-for-byte the same, so no invalid body wrote anything. This includes the case whose valid
  // title came with invalid fields.
  EXPECT_EQ(f.get(c, f.owner).body, before);
}

TEST_F(ClassesTest, AcademyListTakesLocalDaysAndPagesInTheDatabase) {
  // Tokyo is nine hours ahead all year: 23:30 there on the 10th is 14:30 UTC
  // on the 10th, and 00:30 on the 11th is 15:30 UTC, still the 10th in UTC.
  f.server.db().execute("UPDATE academies SET time_zone = 'Asia/Tokyo' WHERE id = ?", {f.academy});
  const auto late = f.make_class_at("2030-06-10T14:30:00.000Z", f.academy, "Late on the 10th");
  const auto early = f.make_class_at("2030-06-10T15:30:00.000Z", f.academy, "Early on the 11th");
  // Scheduled on the 5th, moved to noon on the 10th; and one moved away from the 10th.
  const auto moved_in = f.make_class_at("2030-06-05T03:00:00.000Z", f.academy, "Moved in");
  const auto moved_out = f.make_class_at("2030-06-10T03:00:00.000Z", f.academy, "Moved out");
  // Noon at +09:00 is 03:00 UTC on the 10th, a local 10th.
  ASSERT_EQ(f.put(ClassFixture::cls(moved_in), f.owner, {{"actual_date", "2030-06-10T12:00:00+09:00"}}).status, 200);
  // Moves a class scheduled on the local 10th away to the 20th.
  ASSERT_EQ(f.put(ClassFixture::cls(moved_out), f.owner, {{"actual_date", "2030-06-20T12:00:00+09:00"}}).status, 200);
  // A class of another academy, which the academy list must never show.
  f.make_class_at("2030-06-10T14:30:00.000Z", f.other_academy, "Elsewhere");

  // Answers the titles in list order and checks that meta.total counts every match, not just the
  // page.
  const auto titles = [&](const std::string& query, std::int64_t total) {
    const auto res = f.get(f.path() + "/classes?" + query, f.student);
    EXPECT_EQ(res.status, 200) << res.body;
    std::vector<std::string> out;
    const auto body = res.json();
    for (const auto& k : body["data"]) out.push_back(k["title"]);
    EXPECT_EQ(res.json()["meta"]["total"], total) << query;
    return out;
  };
  using V = std::vector<std::string>;
  // The local 10th holds the moved-in class (noon local) and the late one (23:30 local), ordered
  // by effective start. The moved-out class is left out, as is the early one, which falls on the
  // local 11th.
  EXPECT_EQ(titles("start_date=2030-06-10&end_date=2030-06-10", 2), (V{"Moved in", "Late on the 10th"}));
  // A start_date written with a time still selects the local 11th. So the early class is listed
  // although it is before that instant in UTC.
  EXPECT_EQ(titles("start_date=2030-06-11T00:00:00.000Z&end_date=2030-06-11", 1), (V{"Early on the 11th"}));
  // With no end_date the list runs on to the moved-out class on the 20th.
  EXPECT_EQ(titles("start_date=2030-06-11", 2), (V{"Early on the 11th", "Moved out"}));
  // Up to the 10th there are two matches. With one per page, page 2 is the second of them.
  EXPECT_EQ(titles("end_date=2030-06-10&per_page=1&page=2", 2), (V{"Late on the 10th"}));
  (void)late;
  (void)early;

  // A date in the wrong format, an impossible date and page 0 are each answered 400.
  for (const auto* bad : {"start_date=10/06/2030", "end_date=2030-02-30", "page=0"}) {
    EXPECT_EQ(f.get(f.path() + "/classes?" + bad, f.student).status, 400) << bad;
  }
  EXPECT_EQ(f.get(f.path() + "/classes", f.outsider).status, 404);
  // The list across academies is for administrators only. It counts all five classes, including
  // the other academy's.
  EXPECT_EQ(f.get("/api/classes", f.owner).status, 403);
  const auto all = f.get("/api/classes", f.admin);
  ASSERT_EQ(all.status, 200);
  EXPECT_EQ(all.json()["meta"]["total"], 5);
}

TEST_F(ClassesTest, MemberClassHistory) {
  // Two classes, two and three days ahead.
  const auto a = f.make_class(48h, std::nullopt, "Monday");
  const auto b = f.make_class(72h, std::nullopt, "Tuesday");
  ASSERT_EQ(f.post(ClassFixture::cls(a) + "/join", f.student, json::object()).status, 204);
  ASSERT_EQ(f.post(ClassFixture::cls(b) + "/join", f.student, json::object()).status, 204);
  // Leaving cancels the second enrolment, which history still shows.
  ASSERT_EQ(f.post(ClassFixture::cls(b) + "/leave", f.student, json::object()).status, 204);
  const auto mine = f.path() + "/users/" + std::to_string(f.student_id) + "/classes";
  struct Case {
    std::string token, query;
    int status;
    std::vector<std::string> titles;
  };
  // By default the later class comes first. status=canceled keeps the left class, exclude_booked
  // drops the booked one, and status=booked keeps it. The assistant, a mere student, is refused.
  // An outsider does not see the academy, and an unknown status is invalid.
  for (const auto& c : std::vector<Case>{{f.student, "", 200, {"Tuesday", "Monday"}},
                                         {f.owner, "status=canceled", 200, {"Tuesday"}},
                                         {f.professor, "exclude_booked=true", 200, {"Tuesday"}},
                                         {f.student, "status=booked", 200, {"Monday"}},
                                         {f.assistant, "", 403, {}},
                                         {f.outsider, "", 404, {}},
                                         {f.student, "status=sleeping", 400, {}}}) {
    SCOPED_TRACE(c.query);
    const auto res = f.get(mine + "?" + c.query, c.token);
    ASSERT_EQ(res.status, c.status) << res.body;
    // Only successful answers have titles to compare.
    if (c.status != 200) continue;
    std::vector<std::string> titles;
    const auto body = res.json();
    for (const auto& k : body["data"]) titles.push_back(k["title"]);
    EXPECT_EQ(titles, c.titles);
    // The total matches the titles, so none were cut by paging.
    EXPECT_EQ(res.json()["meta"]["total"], c.titles.size());
  }
}

}  // namespace
}  // namespace matwise::test
