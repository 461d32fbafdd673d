/*
 * Exercises staff marking of attendance through the HTTP API. It covers who may mark, what a
 * single mark returns, how a bulk mark treats foreign and invalid entries, and how a canceled
 * class refuses every write path. Each test builds its classes and enrolments through the
 * attendance fixture, which holds the signed-in tokens and user ids for each role. The tests then
 * check both the responses and the stored attendance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attendance_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Gives each test a fresh server and a fixture bound to it; mark and bulk only build the endpoint
// paths and post the bodies.
class MarkingTest : public ::testing::Test {
 protected:
  TestServer server;
  AttendanceFixture f{server};

  HttpResponse mark(std::int64_t class_id, std::int64_t student, const std::string& token, const json& body) {
    return f.post(ClassFixture::cls(class_id) + "/students/" + std::to_string(student) + "/attendance", token, body);
  }
  HttpResponse bulk(std::int64_t class_id, const std::string& token, const json& marks) {
    // The marks are wrapped under the attendance key, which is the field the server names when it
    // refuses the list.
    return f.post(AttendanceFixture::attendance(class_id) + "/bulk", token, {{"attendance", marks}});
  }
};

TEST_F(MarkingTest, WhoMayMarkAClass) {
  const auto id = f.make_class(-1h);
  f.make_assistant(id, f.assistant_id);
  std::int64_t other_assistant_id = 0;
  const auto other_assistant = f.signed_in_student("other.assistant@example.org", other_assistant_id);
  // This assistant helps only a second, freshly made class, so he is expected to get 403 on this
  // one rather than 404.
  f.make_assistant(f.make_class(-1h), other_assistant_id);
  f.seat(id, f.elodie);
  struct Case {
    const char* who;
    std::string token;
    int status;
  };
  // Staff roles and the class's own assistant get 200, members without rights over the class get
  // 403, and those not approved or outside the academy get 404.
  for (const auto& c : std::vector<Case>{
           {"owner", f.owner, 200},
           {"co-owner", f.coowner, 200},
           {"professor", f.professor, 200},
           {"administrator", f.admin, 200},
           {"assistant of the class", f.assistant, 200},
           {"assistant of another class", other_assistant, 403},
           {"student", f.student, 403},
           {"member waiting for approval", f.pending, 404},
           {"owner of another academy", f.stranger_owner, 404},
           {"outsider", f.outsider, 404},
       }) {
    // The same expected status is checked on marking, on reading the list and on reading the QR
    // token, so all three share one permission rule.
    EXPECT_EQ(mark(id, f.elodie, c.token, {{"status", "late"}}).status, c.status) << c.who;
    EXPECT_EQ(f.get(AttendanceFixture::attendance(id), c.token).status, c.status) << c.who;
    EXPECT_EQ(f.get(AttendanceFixture::qr(id), c.token).status, c.status) << c.who;
  }
}

TEST_F(MarkingTest, MarkingOneStudentAnswersHisEntry) {
  const auto id = f.make_class(-1h);
  // The enrolment starts out canceled so that the response can show it restored.
  f.seat(id, f.elodie, "canceled");
  const auto res = mark(id, f.elodie, f.professor, {{"status", "excused"}});
  ASSERT_EQ(res.status, 200) << res.body;
  const auto entry = res.json()["data"];
  EXPECT_EQ(entry["class_id"], id);
  EXPECT_EQ(entry["student_id"], f.elodie);
  EXPECT_EQ(entry["status"], "excused");
  EXPECT_EQ(entry["attendance_status"], "excused");
  // Marking brings a canceled enrolment back.
  EXPECT_EQ(entry["enrollment_status"], "booked");
  EXPECT_EQ(entry["marked_via"], "staff");
  EXPECT_EQ(entry["marked_by"], f.professor_id);
  EXPECT_TRUE(entry["marked_at"].is_string());
  EXPECT_EQ(entry["student"]["firstName"], "Élodie");
  EXPECT_EQ(entry["student"]["beltColor"], "Blue");

  EXPECT_EQ(mark(id, f.marc, f.professor, {{"status", "attended"}}).status, 404);  // not enrolled
  // booked is an enrolment status, not an attendance one, so a single mark refuses it with 400.
  EXPECT_EQ(mark(id, f.elodie, f.professor, {{"status", "booked"}}).status, 400);
  EXPECT_EQ(mark(id, f.elodie, f.professor, json::object()).status, 400);
  // Neither refused call touched the earlier excused mark.
  EXPECT_EQ(f.attendance_of(id, f.elodie), "excused");
}

TEST_F(MarkingTest, BulkMarksAttendanceAndIgnoresEnrolmentStatuses) {
  const auto id = f.make_class(-2h);
  f.seat(id, f.student_id);
  f.seat(id, f.elodie);
  f.seat(id, f.marc, "booked", "absent");
  f.seat(id, f.leo, "trial");
  const auto res = bulk(id, f.professor,
                        {{{"studentId", f.student_id}, {"status", "attended"}},
                         {{"studentId", f.elodie}, {"status", "booked"}},
                         {{"studentId", f.marc}, {"status", "late"}},
                         {{"studentId", f.leo}, {"status", "trial"}},
                         {{"studentId", f.outsider_id}, {"status", "attended"}}});
  ASSERT_EQ(res.status, 200) << res.body;
  // Only the fixture student's attended mark and Marc's late mark are applied. Élodie's booked and
  // Léo's trial are enrolment statuses, and the outsider has no enrolment, so those three are
  // counted as ignored instead of failing the request.
  EXPECT_EQ(res.json()["data"], json({{"updated", 2}, {"ignored", 3}}));
  EXPECT_EQ(f.attendance_of(id, f.student_id), "attended");
  EXPECT_EQ(f.attendance_of(id, f.elodie), std::nullopt);
  EXPECT_EQ(f.attendance_of(id, f.marc), "late");
  EXPECT_EQ(f.attendance_of(id, f.leo), std::nullopt);

  // One bad entry refuses the whole list, naming it, and changes nothing.
  for (const auto& bad : {json::array({{{"studentId", f.elodie}, {"status", "attended"}},
                                       {{"studentId", f.marc}, {"status", "present"}}}),
                          json::array({{{"studentId", "x"}, {"status", "attended"}}}), json("attended")}) {
    const auto refused = bulk(id, f.professor, bad);
    EXPECT_EQ(refused.status, 400) << bad;
    EXPECT_TRUE(refused.json()["errors"].contains("attendance")) << refused.body;
  }
  EXPECT_EQ(f.attendance_of(id, f.elodie), std::nullopt);
  EXPECT_EQ(f.attendance_of(id, f.marc), "late");

  // The list answers the live enrolments by name with their state.
  const auto list = f.get(AttendanceFixture::attendance(id), f.professor).json()["data"];
  std::vector<std::string> names, statuses;
  for (const auto& e : list) {
    names.push_back(e["student"]["firstName"]);
    statuses.push_back(e["status"]);
  }
  // Entries come sorted by first name, and status shows the attendance mark when there is one and
  // the enrolment status otherwise.
  EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Élodie", "Léo", "Marc"}));
  EXPECT_EQ(statuses, (std::vector<std::string>{"attended", "booked", "trial", "late"}));
  // Élodie was never marked, so her attendance_status stays null while her status reads booked.
  EXPECT_EQ(list[1]["attendance_status"], nullptr);
}

TEST_F(MarkingTest, ACanceledClassTakesNoAttendance) {
  const auto id = f.make_class(-2h);
  f.seat(id, f.elodie);
  f.cancel_class(id);
  // Single marking, bulk marking and QR generation all answer 409 with the same error code.
  for (const auto& res : {mark(id, f.elodie, f.owner, {{"status", "attended"}}),
                          bulk(id, f.owner, {{{"studentId", f.elodie}, {"status", "attended"}}}),
                          f.post(AttendanceFixture::qr(id), f.owner, json::object())}) {
    EXPECT_EQ(res.status, 409);
    EXPECT_EQ(res.json()["error"]["code"], "class_canceled");
  }
  EXPECT_EQ(f.attendance_of(id, f.elodie), std::nullopt);
}

}  // namespace
}  // namespace matwise::test
