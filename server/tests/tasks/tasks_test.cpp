/*
 * Tests the per-member task list under /api/users/me/tasks, which asks a class's teaching team to
 * take attendance. Each test gets a fresh TestServer and an AttendanceFixture on it that supplies
 * the academy, its members and their tokens. The helpers build the list path, collect task ids in
 * answer order while checking the reported count, and post dismissals. The tests cover which ended
 * classes yield a task, who may read a list, and how a dismissal affects only the member who made
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../attendance/attendance_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class TasksTest : public ::testing::Test {
 protected:
  TestServer server;
  AttendanceFixture f{server};

  // Every list request names the fixture's academy and a language, English by default.
  std::string tasks_path(const std::string& lang = "en") const {
    return "/api/users/me/tasks?academy_id=" + std::to_string(f.academy) + "&lang=" + lang;
  }
  // The ids of the caller's tasks, in the order given.
  std::vector<std::string> ids(const std::string& token) {
    const auto res = f.get(tasks_path(), token);
    EXPECT_EQ(res.status, 200) << res.body;
    std::vector<std::string> out;
    const auto data = res.json()["data"];
    for (const auto& t : data["tasks"]) out.push_back(t["id"].get<std::string>());
    // The count field must agree with the number of tasks returned.
    EXPECT_EQ(data["count"].get<std::size_t>(), out.size());
    return out;
  }
  // Task ids have the form kind:class id.
  static std::string key(std::int64_t class_id) { return "mark_attendance:" + std::to_string(class_id); }
  HttpResponse dismiss(const std::string& task_id, const std::string& token) {
    return f.post("/api/users/me/tasks/" + task_id + "/dismiss", token, json::object());
  }
};

TEST_F(TasksTest, TheTeachingTeamIsAskedToMarkEndedClassesOfTheLastWeek) {
  // Offsets are from now, and negative means past. Only the classes at -26 h and -50 h should
  // yield tasks. Each of the others rules one case out: fully marked, not yet ended, in the
  // future, canceled, older than a week, only a canceled seat, or no seat at all.
  const auto yesterday = f.make_class(-26h);
  const auto earlier = f.make_class(-50h);
  const auto marked = f.make_class(-3h);
  const auto under_way = f.make_class(-30min);
  const auto tomorrow = f.make_class(24h);
  const auto canceled = f.make_class(-5h);
  const auto too_old = f.make_class(-24h * 9);
  const auto only_canceled_enrolment = f.make_class(-4h);
  const auto empty = f.make_class(-6h);
  for (const auto id : {yesterday, earlier, under_way, tomorrow, canceled, too_old}) f.seat(id, f.elodie);
  f.seat(marked, f.elodie, "booked", "late");
  f.seat(marked, f.marc, "booked", "attended");
  f.seat(only_canceled_enrolment, f.elodie, "canceled");
  f.cancel_class(canceled);
  static_cast<void>(empty);

  // The most recent class comes first: -26 h before -50 h.
  EXPECT_EQ(ids(f.professor), (std::vector<std::string>{key(yesterday), key(earlier)}));

  const auto first = f.get(tasks_path(), f.professor).json()["data"]["tasks"][0];
  EXPECT_EQ(first["task_type"], "mark_attendance");
  EXPECT_EQ(first["title"], "Take attendance: Fundamentals");
  // The count covers the single seated student, who is still unmarked.
  EXPECT_EQ(first["description"], "Students not marked yet: 1");
  EXPECT_EQ(first["metadata"]["class_id"], yesterday);
  // class_date matches the event start of the stored row.
  EXPECT_EQ(first["metadata"]["class_date"], f.row(yesterday).event_start());
  EXPECT_EQ(first["deeplink"], "/attendance-modal?classId=" + std::to_string(yesterday) +
                                   "&academyId=" + std::to_string(f.academy));
  const auto french = f.get(tasks_path("fr"), f.professor).json()["data"]["tasks"][0];
  EXPECT_EQ(french["title"], "Faire l'appel : Fundamentals");

  // An assistant is asked for the classes he assists; the rest of the academy is not.
  f.make_assistant(earlier, f.assistant_id);
  // After being made assistant of the -50 h class, the assistant sees only that task.
  EXPECT_EQ(ids(f.assistant), (std::vector<std::string>{key(earlier)}));
  // Belonging to the academy is not enough: the owner and the student get no task.
  EXPECT_TRUE(ids(f.owner).empty());
  EXPECT_TRUE(ids(f.student).empty());

  // Marking the last student takes the task away.
  f.seat(yesterday, f.marc);
  // A second student was seated just before, so both must be marked in the bulk call for the task
  // to go away.
  EXPECT_EQ(f.post(AttendanceFixture::attendance(yesterday) + "/bulk", f.professor,
                   {{"attendance", {{{"studentId", f.elodie}, {"status", "attended"}},
                                    {{"studentId", f.marc}, {"status", "absent"}}}}})
                .status,
            200);
  // Only the older class's task is left.
  EXPECT_EQ(ids(f.professor), (std::vector<std::string>{key(earlier)}));
}

TEST_F(TasksTest, TheListIsTheCallersOwnInAnAcademyHeBelongsTo) {
  struct Case {
    const char* what;
    std::string path;
    std::string token;
    int status;
  };
  // A missing or non-numeric academy_id is a bad request. An academy where the caller is not an
  // approved member answers 404. An empty token counts as signed out.
  for (const auto& c : std::vector<Case>{
           {"no academy", "/api/users/me/tasks", f.professor, 400},
           {"not a number", "/api/users/me/tasks?academy_id=abc", f.professor, 400},
           {"member waiting for approval", tasks_path(), f.pending, 404},
           {"owner of another academy", tasks_path(), f.stranger_owner, 404},
           {"signed out", tasks_path(), "", 401},
       }) {
    EXPECT_EQ(f.get(c.path, c.token).status, c.status) << c.what;
  }
}

TEST_F(TasksTest, ADismissedTaskStaysAwayForThatMemberOnly) {
  const auto id = f.make_class(-26h);
  f.seat(id, f.elodie);
  f.make_assistant(id, f.assistant_id);

  // The colon may arrive percent-encoded; the next call sends it plain and must also succeed.
  EXPECT_EQ(dismiss("mark_attendance%3A" + std::to_string(id), f.professor).status, 204);
  EXPECT_EQ(dismiss(key(id), f.professor).status, 204) << "dismissing twice is harmless";
  EXPECT_TRUE(ids(f.professor).empty());
  // The assistant of the same class still sees the task the professor dismissed.
  EXPECT_EQ(ids(f.assistant), (std::vector<std::string>{key(id)}));

  struct Case {
    const char* what;
    std::string task;
    std::string token;
  };
  std::int64_t other_id = 0;
  // A second signed-in user who does not teach this class.
  const auto other_professor = f.signed_in_student("other.prof@example.org", other_id);
  for (const auto& c : std::vector<Case>{
           {"malformed key", "mark_attendance", f.assistant},
           {"unknown kind", "fold_laundry:" + std::to_string(id), f.assistant},
           {"no such class", key(999999), f.assistant},
           {"a class he does not teach", key(id), other_professor},
           {"a class of another academy", key(id), f.stranger_owner},
       }) {
    // Every bad key or foreign class answers 404, the same as a class that does not exist.
    EXPECT_EQ(dismiss(c.task, c.token).status, 404) << c.what;
  }
  // None of the refused calls removed the assistant's task.
  EXPECT_EQ(ids(f.assistant), (std::vector<std::string>{key(id)}));
}

}  // namespace
}  // namespace matwise::test
