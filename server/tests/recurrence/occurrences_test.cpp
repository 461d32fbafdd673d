/*
 * Tests how a recurrence rule's sessions become stored classes. Opening a session by date stores
 * it once, with the rule's defaults, and only on a session day of the academy's local calendar.
 * Concurrent openings share one class. Joining stores the session and applies the class booking
 * rules. Deleting or changing the rule affects stored sessions that have not started, and leaves
 * past or moved ones alone. RuleFixture provides the academy zone (Paris in the comments here, New
 * York in one test), rule bodies and local days counted from today.
 */
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "classes/zone.hpp"
#include "db/time.hpp"
#include "rule_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class RuleSessionsTest : public ::testing::Test {
 protected:
  TestServer server;
  RuleFixture f{server};
};

TEST_F(RuleSessionsTest, OpeningStoresTheSessionOnceWithTheRuleDefaults) {
  auto body = f.rule_body();
  body["assistant_ids"] = {f.assistant_id};
  const auto id = f.create(body);
  // Wednesday 8 April, after the change of hour: still 19:00 in Paris.
  const auto opened = f.open(id, "2026-04-08T17:00:00.000Z", f.student);
  ASSERT_EQ(opened.status, 200) << opened.body;
  const auto k = opened.json()["data"];
  EXPECT_EQ(k["original_date"], "2026-04-08T17:00:00.000Z");
  EXPECT_EQ(k["recurrence_rule_id"], id);
  EXPECT_EQ(k["title"], "Adults");
  EXPECT_EQ(k["duration_min"], 90);
  EXPECT_EQ(k["max_capacity"], 20);
  EXPECT_EQ(k["difficulty"], "intermediate");
  EXPECT_EQ(k["professor_id"], f.professor_id);
  EXPECT_EQ(k["assistants"][0]["id"], f.assistant_id);
  EXPECT_EQ(k["required_materials"], json::array({"Gi"}));
  // The stored row keeps the same UTC original_date as the answer.
  EXPECT_EQ(f.row(k["id"]).original_date, "2026-04-08T17:00:00.000Z");

  // The same session again, named by another instant of that Paris day: the same class.
  const auto again = f.open(id, "2026-04-08T05:00:00+02:00", f.owner);
  // 05:00+02:00 is 03:00 UTC, which is still 8 April in Paris, so it names the same session.
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(again.json()["data"]["id"], k["id"]);
  // Opening twice left a single row in classes.
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM classes"), 1);

  const auto listed = f.get(f.rule(id) + "/classes", f.student).json()["data"];
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["id"], k["id"]);
}

TEST_F(RuleSessionsTest, OnlyTheRuleSessionDaysOnTheAcademyCalendarOpen) {
  const auto paris = f.create(f.rule_body());
  auto counted = f.rule_body();
  counted["count"] = 3;  // Monday 2, Wednesday 4, Monday 9 March
  const auto three = f.create(counted);
  struct Case {
    const char* name;
    std::int64_t rule;
    const char* class_date;
    int status;
  };
  // Each date is judged on its local day in the academy's zone. A bare day is accepted, and free
  // text is not.
  for (const auto& c : std::vector<Case>{
           {"a Tuesday", paris, "2026-03-03T18:00:00.000Z", 400},
           {"before the start", paris, "2026-02-23T18:00:00.000Z", 400},
           // 00:30 on Tuesday in Paris is still Monday in UTC: the local day counts.
           {"Monday in UTC, Tuesday in Paris", paris, "2026-03-02T23:30:00.000Z", 400},
           {"Wednesday in UTC, Wednesday in Paris", paris, "2026-03-04T10:00:00.000Z", 200},
           {"third of three", three, "2026-03-09T18:00:00.000Z", 200},
           {"fourth of three", three, "2026-03-11T18:00:00.000Z", 400},
           {"a day named as a day", paris, "2026-03-16", 200},
           {"not a date", paris, "Monday", 400},
       }) {
    const auto r = f.open(c.rule, c.class_date, f.student);
    EXPECT_EQ(r.status, c.status) << c.name << " " << r.body;
    // The errors field is read only when both the expected and the actual status are 400.
    if (c.status == 400 && r.status == 400) {
      EXPECT_TRUE(r.json()["errors"].contains("class_date")) << c.name;
    }
  }
  // Three openings succeeded: Wednesday 4, the third of three, and Monday 16.
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM classes"), 3);
  // With no class_date the request is refused.
  EXPECT_EQ(f.put(f.rule(paris) + "/classes", f.student, json::object()).status, 400);
  // An outsider gets 404 even for a valid session day.
  EXPECT_EQ(f.open(paris, "2026-03-04T10:00:00.000Z", f.outsider).status, 404);
}

TEST(RuleSessionsInNewYork, ALateClassKeepsItsLocalWeekday) {
  TestServer server;
  RuleFixture f{server, "America/New_York"};
  auto body = f.rule_body();
  // Tuesdays at 22:30 in New York: Wednesdays in UTC.
  body["start_date"] = "2026-10-21T02:30:00.000Z";
  body["by_day"] = {"TU"};
  const auto id = f.create(body);
  // 02:30 UTC on 21 October is Tuesday 22:30 under UTC−4. After the change of hour, 22:30 local
  // becomes 03:30 UTC, here on Wednesday 4 November.
  const auto tuesday = f.open(id, "2026-11-04T03:30:00.000Z", f.student);  // after the change of hour
  ASSERT_EQ(tuesday.status, 200) << tuesday.body;
  EXPECT_EQ(tuesday.json()["data"]["original_date"], "2026-11-04T03:30:00.000Z");
  // 17:00 UTC on 4 November is noon Wednesday in New York.
  EXPECT_EQ(f.open(id, "2026-11-04T17:00:00.000Z", f.student).status, 400);  // Wednesday in New York
  EXPECT_EQ(f.open(id, "2026-11-03", f.student).status, 200);
}

// Two people open the same session at once, against the running server:
// both get the one class.
TEST_F(RuleSessionsTest, TwoOpeningTheSameSessionAtOnceGetOneClass) {
  const auto id = f.create(f.rule_body());
  for (const std::string date : {"2026-05-04T17:00:00.000Z", "2026-05-11T17:00:00.000Z", "2026-05-18T17:00:00.000Z",
                                 "2026-05-25T17:00:00.000Z", "2026-06-01T17:00:00.000Z", "2026-06-08T17:00:00.000Z"}) {
    // A fresh latch per date. Each thread builds its client and then waits, so both requests start
    // together.
    std::latch start(2);
    HttpResponse a, b;
    const auto opener = [&](const std::string& token, HttpResponse& out) {
      const auto http = f.server.client();
      start.arrive_and_wait();
      out = http.request("PUT", f.rule(id) + "/classes", json{{"class_date", date}}.dump(),
                         {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}});
    };
    // Both tokens and responses are passed by reference, so each thread writes its own
    // HttpResponse.
    std::thread ta(opener, std::cref(f.student), std::ref(a));
    std::thread tb(opener, std::cref(f.owner), std::ref(b));
    ta.join();
    tb.join();
    ASSERT_EQ(a.status, 200) << date << " " << a.body;
    ASSERT_EQ(b.status, 200) << date << " " << b.body;
    // Both callers receive the same class id.
    EXPECT_EQ(a.json()["data"]["id"], b.json()["data"]["id"]) << date;
  }
  // Six dates give six classes, none duplicated by the races.
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM classes"), 6);
}

TEST_F(RuleSessionsTest, JoiningStoresTheSessionAndFollowsTheClassRules) {
  // The rule starts three days back with one seat per session.
  auto body = f.daily_body(-3);
  body["max_capacity"] = 1;
  const auto id = f.create(body);
  const auto join = [&](const json& b, const std::string& token) { return f.post(f.rule(id) + "/classes/join", token, b); };
  const auto day = f.local_day(2);
  EXPECT_EQ(join({{"class_date", day}, {"recurrence_id", id}}, f.student).status, 204);
  // The student's booking filled the single seat, so the assistant gets 409.
  EXPECT_EQ(join({{"class_date", day}, {"recurrence_id", id}}, f.assistant).status, 409);  // full
  EXPECT_EQ(join({{"class_date", f.local_day(-1)}}, f.assistant).status, 409);           // ended
  // A recurrence_id that does not match the rule in the path is refused with 400.
  EXPECT_EQ(join({{"class_date", day}, {"recurrence_id", id + 1}}, f.assistant).status, 400);
  EXPECT_EQ(join({{"class_date", day}}, f.pending).status, 404);
  // Without a date: the next session not started, today's at 19:00 or tomorrow's.
  EXPECT_EQ(join({{"recurrence_id", id}}, f.assistant).status, 204);
  // Depending on the current time, today's 19:00 session may already have started. The count
  // therefore accepts a booking on today or tomorrow, but only one.
  const auto mine = f.count("SELECT COUNT(*) AS n FROM class_enrollments e JOIN classes k ON k.id = e.class_id"
                            " WHERE e.user_id = " + std::to_string(f.assistant_id) +
                            " AND e.enrollment_status = 'booked' AND k.occurrence_day IN ('" + f.local_day(0) +
                            "', '" + f.local_day(1) + "')");
  EXPECT_EQ(mine, 1);
  // Two bookings in total: the student's and the assistant's.
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM class_enrollments WHERE enrollment_status = 'booked'"), 2);
}

TEST_F(RuleSessionsTest, DeletingTheRuleKeepsSessionsThatStarted) {
  const auto id = f.create(f.daily_body(-10));
  const auto past = f.open(id, f.local_day(-5), f.owner).json()["data"]["id"].get<std::int64_t>();
  const auto future = f.open(id, f.local_day(5), f.owner).json()["data"]["id"].get<std::int64_t>();
  for (const auto k : {past, future}) {
    // Élodie is enrolled in both sessions through the owner's join path.
    ASSERT_EQ(f.post(f.path() + "/users/" + std::to_string(f.elodie) + "/classes/" + std::to_string(k) + "/join",
                     f.owner, json::object())
                  .status,
              204);
  }
  ASSERT_EQ(f.del(f.rule(id), f.owner).status, 204);
  EXPECT_EQ(f.get(f.rules(), f.owner).json()["data"].size(), 0u);
  // The future session is deleted together with its enrolments.
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM classes WHERE id = " + std::to_string(future)), 0);
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM class_enrollments WHERE class_id = " + std::to_string(future)), 0);
  const auto kept = f.row(past);
  // The past session survives but no longer points to the rule, and it keeps its enrolment.
  EXPECT_FALSE(kept.recurrence_rule_id);
  EXPECT_EQ(f.seats_taken(past), 1);
  EXPECT_EQ(f.get(ClassFixture::cls(past), f.owner).status, 200);
}

TEST_F(RuleSessionsTest, ARuleChangeReachesStoredSessionsNotStartedAndLeftAsPlanned) {
  const auto id = f.create(f.daily_body(-10));
  const auto past = f.open(id, f.local_day(-2), f.owner).json()["data"]["id"].get<std::int64_t>();
  const auto planned = f.open(id, f.local_day(2), f.owner).json()["data"]["id"].get<std::int64_t>();
  const auto moved = f.open(id, f.local_day(3), f.owner).json()["data"]["id"].get<std::int64_t>();
  // Moving the session 26 hours via actual_date marks it as changed from plan.
  const auto moved_to = db::format_utc(*db::parse_utc(f.row(moved).original_date) + std::chrono::hours(26));
  ASSERT_EQ(f.put(ClassFixture::cls(moved), f.owner, {{"actual_date", moved_to}}).status, 200);
  const auto past_before = f.row(past);

  // Every other day from the same start, at 20:00, under a new title.
  auto body = f.daily_body(-10);
  body["interval"] = 2;
  body["title"] = "Evening rounds";
  // One hour later than the rule's start moves the session time from 19:00 to 20:00.
  body["start_date"] = db::format_utc(*db::parse_utc(body["start_date"].get<std::string>()) + std::chrono::hours(1));
  ASSERT_EQ(f.put(f.rule(id), f.owner, body).status, 200);

  // Day +2 is 12 days after the start: still a session, now at 20:00; day +3 moved: left alone.
  const auto p = f.row(planned);
  EXPECT_EQ(p.title, "Evening rounds");
  EXPECT_EQ(p.status, "normal");
  EXPECT_EQ(*db::parse_utc(p.original_date),
            classes::local_instant(f.zone, *util::parse_day(f.local_day(2)), std::chrono::hours(20)));
  // The moved session keeps its new date and its old title.
  EXPECT_EQ(f.row(moved).actual_date, moved_to);
  EXPECT_EQ(f.row(moved).title, "Adults");
  // The past session keeps its title and date.
  EXPECT_EQ(f.row(past).title, past_before.title);
  EXPECT_EQ(f.row(past).original_date, past_before.original_date);

  // Day +3 would now be no session; a planned one there is canceled, not deleted.
  const auto later = f.open(id, f.local_day(4), f.owner).json()["data"]["id"].get<std::int64_t>();
  // Day +4 is 14 days after the start. That is a session for interval 2 (14 is even) but not for
  // interval 3, so the session is canceled.
  body["interval"] = 3;
  ASSERT_EQ(f.put(f.rule(id), f.owner, body).status, 200);
  EXPECT_EQ(f.row(later).status, "canceled");
}

TEST_F(RuleSessionsTest, AStoredSessionIsChangedAndCanceledThroughItsRule) {
  const auto id = f.create(f.daily_body(-1));
  const auto other = f.create(f.daily_body(-1));
  const auto k = f.open(id, f.local_day(3), f.student).json()["data"]["id"].get<std::int64_t>();
  const auto path = f.rule(id) + "/classes/" + std::to_string(k);
  // A class reached through a rule it does not belong to gives 404.
  EXPECT_EQ(f.put(f.rule(other) + "/classes/" + std::to_string(k), f.owner, {{"title", "x"}}).status, 404);
  EXPECT_EQ(f.put(path, f.student, {{"title", "Mine"}}).status, 403);
  // A professor may change a stored session and a student may not. A capacity of 0 is refused.
  const auto changed = f.put(path, f.professor, {{"title", "Guest teacher"}, {"max_capacity", 8}});
  ASSERT_EQ(changed.status, 200) << changed.body;
  EXPECT_EQ(changed.json()["data"]["title"], "Guest teacher");
  EXPECT_EQ(f.put(path, f.owner, {{"max_capacity", 0}}).status, 400);
  // The DELETE is sent through the raw client so that it carries a JSON reason.
  const auto r = f.server.client().request("DELETE", path, R"({"reason":"Mats being replaced"})",
                                           {{"Authorization", "Bearer " + f.owner}, {"Content-Type", "application/json"}});
  EXPECT_EQ(r.status, 204) << r.body;
  // The class is kept with status canceled, and the reason is stored.
  EXPECT_EQ(f.row(k).status, "canceled");
  EXPECT_EQ(f.row(k).cancel_reason, "Mats being replaced");
}

}  // namespace
}  // namespace matwise::test
