/*
 * Checks the "rate_material" tasks in a user's task list through the HTTP API: which attended
 * classes and linked materials produce one, what each task carries, and who may dismiss one. Each
 * test builds a server and a RatingFixture that writes classes, materials, links, seats and
 * ratings straight to the database. The helpers then read the task list for the fixture's academy,
 * keep only rating tasks, and post dismissals by task id. Ids take the form
 * "rate_material:<class>-<material>", and key() builds them the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rating_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Members are built in declaration order, so server exists before f takes a reference to it.
class RatingTasksTest : public ::testing::Test {
 protected:
  TestServer server;
  RatingFixture f{server};

  // lang picks the language of the task titles, as the English and French titles checked below
  // show.
  std::string tasks_path(const std::string& lang = "en") const {
    return "/api/users/me/tasks?academy_id=" + std::to_string(f.academy) + "&lang=" + lang;
  }
  // Tasks of other types are dropped so they cannot change the comparisons. The server's order is
  // kept. EXPECT_EQ does not abort the test, so a failed status still lets the body be parsed.
  std::vector<json> tasks(const std::string& token, const std::string& lang = "en") {
    const auto res = f.get(tasks_path(lang), token);
    EXPECT_EQ(res.status, 200) << res.body;
    std::vector<json> out;
    const auto body = res.json();
    for (const auto& t : body["data"]["tasks"]) {
      if (t["task_type"] == "rate_material") out.push_back(t);
    }
    return out;
  }
  // The order is preserved, so comparing these vectors also checks the order the server lists
  // tasks in.
  std::vector<std::string> ids(const std::string& token) {
    std::vector<std::string> out;
    for (const auto& t : tasks(token)) out.push_back(t["id"].get<std::string>());
    return out;
  }
  // For example, key(12, 7) gives "rate_material:12-7".
  static std::string key(std::int64_t class_id, std::int64_t material_id) {
    return "rate_material:" + std::to_string(class_id) + "-" + std::to_string(material_id);
  }
  HttpResponse dismiss(const std::string& task_id, const std::string& token) {
    return f.post("/api/users/me/tasks/" + task_id + "/dismiss", token, json::object());
  }
};

// Sessions lie 26 h, 50 h, 74 h, 98 h, 6 days and 16 days back. Only the 16-day class falls
// outside the two-week window.
TEST_F(RatingTasksTest, AStudentIsAskedToRateTheMaterialsOfClassesHeAttendedInTheLastTwoWeeks) {
  const auto yesterday = f.make_class(-26h, std::nullopt, "Guard retention");
  const auto last_week = f.make_class(-24h * 6);
  const auto too_old = f.make_class(-24h * 16);
  const auto absent = f.make_class(-50h);
  const auto canceled = f.make_class(-74h);
  const auto no_material = f.make_class(-98h);
  const auto armbar = f.make_material("Armbar");
  const auto sweep = f.make_material("Scissor sweep");
  // Sweep is linked first at position 1 and armbar second at position 0. The expected list puts
  // armbar first, so the position decides the order, not the order of linking.
  f.link(yesterday, sweep, 1);
  f.link(yesterday, armbar, 0);
  for (const auto k : {last_week, too_old, absent, canceled}) f.link(k, armbar);
  f.seat(yesterday, f.student_id, "booked", "attended");
  // A "late" attendance still yields a task, as the Kimura task for last_week shows.
  f.seat(last_week, f.student_id, "booked", "late");
  f.seat(too_old, f.student_id, "booked", "attended");
  f.seat(absent, f.student_id, "booked", "absent");
  f.seat(canceled, f.student_id, "booked", "attended");
  f.seat(no_material, f.student_id, "booked", "attended");
  // The student attended this class, but canceling it removes its task.
  f.cancel_class(canceled);
  // Already rated: no task.
  f.rated(last_week, armbar, f.student_id, "difficulty", 3);
  // last_week already has a rating on armbar. Kimura still gets a task, so a rating only
  // suppresses the task for its own material.
  const auto unrated_last_week = f.make_material("Kimura");
  f.link(last_week, unrated_last_week);

  // Yesterday's two tasks come before last week's one.
  EXPECT_EQ(ids(f.student), (std::vector<std::string>{key(yesterday, armbar), key(yesterday, sweep),
                                                      key(last_week, unrated_last_week)}));
  const auto first = tasks(f.student)[0];
  EXPECT_EQ(first["title"], "Rate “Armbar”");
  // class_date in the metadata is the class's stored original_date.
  const auto day = f.row(yesterday).original_date;  // the academy is in Paris: 26 h ago is yesterday there too
  EXPECT_EQ(first["metadata"], json({{"class_id", yesterday}, {"material_id", armbar}, {"class_date", day}}));
  EXPECT_EQ(first["deeplink"],
            "/materials/" + std::to_string(armbar) + "/rate?classId=" + std::to_string(yesterday));
  EXPECT_TRUE(first["description"].get<std::string>().starts_with("Class “Guard retention” on "));
  // The French title uses French quotation marks and spacing.
  EXPECT_EQ(tasks(f.student, "fr")[0]["title"], "Noter « Armbar »");

  // Nobody else was there.
  EXPECT_TRUE(ids(f.professor).empty());
  // The professor and the assistant have no seat in these classes, so they get no tasks.
  EXPECT_TRUE(ids(f.assistant).empty());

  // Rating takes the task away.
  ASSERT_EQ(f.post(RatingFixture::ratings(yesterday, armbar), f.student,
                   json::array({{{"type", "relevance"}, {"score", 4}}}))
                .status,
            200);
  // A single criterion is enough to count as rated, and only that class/material task disappears.
  EXPECT_EQ(ids(f.student), (std::vector<std::string>{key(yesterday, sweep), key(last_week, unrated_last_week)}));
}

TEST_F(RatingTasksTest, ARatingTaskIsDismissedOnlyBySomeoneWhoCouldBeGivenIt) {
  const auto k = f.make_class(-26h);
  const auto armbar = f.make_material("Armbar");
  const auto unlinked = f.make_material("Kimura");
  f.link(k, armbar);
  f.seat(k, f.student_id, "booked", "attended");
  std::int64_t other_id = 0;
  const auto other = f.signed_in_student("other@example.org", other_id);
  f.seat(k, other_id, "booked", "attended");

  // A task can be dismissed by the user it was given to.
  EXPECT_EQ(dismiss(key(k, armbar), f.student).status, 204);
  // Here the colon is percent-encoded as %3A. The task was already dismissed above, and this call
  // still answers 204.
  EXPECT_EQ(dismiss("rate_material%3A" + std::to_string(k) + "-" + std::to_string(armbar), f.student).status, 204);
  EXPECT_TRUE(ids(f.student).empty());
  // Dismissal applies to one user only: the other attendee keeps the same task.
  EXPECT_EQ(ids(other), (std::vector<std::string>{key(k, armbar)}));

  struct Case {
    const char* what;
    std::string task;
    std::string token;
  };
  // Malformed ids, other task types, unlinked materials, unknown classes, absent users and other
  // academies all answer 404, never 400 or 403.
  for (const auto& c : std::vector<Case>{
           {"one id", "rate_material:" + std::to_string(k), other},
           {"three ids", key(k, armbar) + "-1", other},
           {"no second id", "rate_material:" + std::to_string(k) + "-", other},
           {"negative id", "rate_material:" + std::to_string(k) + "--3", other},
           {"two ids for a marking task", "mark_attendance:" + std::to_string(k) + "-1", f.professor},
           {"material not in the class", key(k, unlinked), other},
           {"no such class", key(999999, armbar), other},
           {"not present", key(k, armbar), f.assistant},
           {"another academy", key(k, armbar), f.stranger_owner},
       }) {
    EXPECT_EQ(dismiss(c.task, c.token).status, 404) << c.what;
  }
  // None of the refused dismissals touched the other student's task.
  EXPECT_EQ(ids(other), (std::vector<std::string>{key(k, armbar)}));
}

}  // namespace
}  // namespace matwise::test
