#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "class_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class ClassEnrolmentTest : public ::testing::Test {
 protected:
  TestServer server;
  ClassFixture f{server};

  int join(std::int64_t id, const std::string& token) {
    return f.post(ClassFixture::cls(id) + "/join", token, json::object()).status;
  }
  int leave(std::int64_t id, const std::string& token) {
    return f.post(ClassFixture::cls(id) + "/leave", token, json::object()).status;
  }
  int staff_enrol(std::int64_t id, std::int64_t user, const std::string& token) {
    return f.post(f.path() + "/users/" + std::to_string(user) + "/classes/" + std::to_string(id) + "/join", token,
                  json::object())
        .status;
  }
};

TEST_F(ClassEnrolmentTest, CapacityCountsLivePlacesAndStaffMayExceedIt) {
  std::int64_t third_id = 0;
  const auto third = f.signed_in_student("third@example.org", third_id);
  const auto id = f.make_class(48h, 2);
  EXPECT_EQ(join(id, f.student), 204);
  EXPECT_EQ(join(id, f.student), 204);  // once only
  EXPECT_EQ(join(id, f.assistant), 204);
  const auto full = f.post(ClassFixture::cls(id) + "/join", third, json::object());
  EXPECT_EQ(full.status, 409);
  EXPECT_EQ(full.json()["error"]["code"], "class_full");
  // A place given back can be taken, and the leaver finds the class full.
  EXPECT_EQ(leave(id, f.student), 204);
  EXPECT_EQ(join(id, third), 204);
  EXPECT_EQ(join(id, f.student), 409);
  // Staff seat him anyway, bringing his canceled enrolment back.
  EXPECT_EQ(staff_enrol(id, f.student_id, f.professor), 204);
  EXPECT_EQ(f.seats_taken(id), 3);
  auto body = f.get(ClassFixture::cls(id), f.student).json()["data"];
  EXPECT_EQ(body["participants_count"], 3);
  EXPECT_EQ(body["is_enrolled"], true);
  EXPECT_EQ(body["enrollment_status"], "booked");
}

TEST_F(ClassEnrolmentTest, WhoMayJoinAndWhen) {
  const auto future = f.make_class();
  const auto ended = f.make_class(-3h);
  const auto canceled = f.make_class();
  ASSERT_EQ(f.post(ClassFixture::cls(canceled) + "/cancel", f.owner, json::object()).status, 204);
  EXPECT_EQ(join(future, f.pending), 404);
  EXPECT_EQ(join(ended, f.student), 409);
  EXPECT_EQ(join(canceled, f.student), 409);
  EXPECT_EQ(f.seats_taken(ended) + f.seats_taken(canceled), 0);
  EXPECT_EQ(leave(future, f.student), 204);  // not enrolled: nothing to do

  struct Case {
    const char* name;
    std::int64_t user;
    std::string token;
    std::int64_t class_id;
    int status;
  };
  for (const auto& c : std::vector<Case>{
           {"validated member by a professor", f.elodie, f.professor, future, 204},
           {"managed child by the owner", f.leo, f.owner, future, 204},
           {"into an ended class", f.marc, f.owner, ended, 204},
           {"pending member", f.zoe, f.owner, future, 409},
           {"blocked member", f.bruno, f.owner, future, 409},
           {"member of another academy", f.stranger_id, f.owner, future, 404},
           {"by a student", f.marc, f.student, future, 403},
           {"into a canceled class", f.marc, f.owner, canceled, 409},
           {"by another academy's owner", f.marc, f.stranger_owner, future, 404},
       }) {
    EXPECT_EQ(staff_enrol(c.class_id, c.user, c.token), c.status) << c.name;
  }
  // The class must belong to the academy of the path.
  const auto elsewhere = f.make_class_at("2031-01-01T10:00:00.000Z", f.other_academy, "Elsewhere");
  EXPECT_EQ(staff_enrol(elsewhere, f.marc, f.owner), 404);
  EXPECT_EQ(f.seats_taken(future), 2);
}

// Two students go for the last place at once, from two threads, against the
// running server: one gets it, the other hears the class is full.
TEST_F(ClassEnrolmentTest, TheLastPlaceGoesToOneOfTwoAtOnce) {
  std::int64_t a_id = 0, b_id = 0;
  const auto a = f.signed_in_student("racer.a@example.org", a_id);
  const auto b = f.signed_in_student("racer.b@example.org", b_id);
  for (int round = 0; round < 8; ++round) {
    const auto id = f.make_class(48h, 2);
    ASSERT_EQ(join(id, f.student), 204);
    std::latch start(2);
    int status_a = 0, status_b = 0;
    const auto racer = [&](const std::string& token, int& status) {
      const auto http = f.server.client();
      start.arrive_and_wait();
      status = http.request("POST", ClassFixture::cls(id) + "/join", "{}",
                            {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}})
                   .status;
    };
    std::thread ta(racer, std::cref(a), std::ref(status_a));
    std::thread tb(racer, std::cref(b), std::ref(status_b));
    ta.join();
    tb.join();
    EXPECT_EQ(std::min(status_a, status_b), 204) << "round " << round;
    EXPECT_EQ(std::max(status_a, status_b), 409) << "round " << round;
    EXPECT_EQ(f.seats_taken(id), 2) << "round " << round;
  }
}

TEST_F(ClassEnrolmentTest, AssistantsAreMembersAndNeverTheProfessor) {
  const auto id = f.make_class();
  const auto list = [&] {
    std::vector<std::int64_t> ids;
    const auto body = f.get(ClassFixture::cls(id) + "/assistant-professors", f.student).json()["data"];
    for (const auto& a : body["assistants"]) ids.push_back(a["userId"]);
    EXPECT_EQ(body["total"], ids.size());
    return ids;
  };
  const auto add = [&](const json& body, const std::string& token, const std::string& suffix = "") {
    return f.post(ClassFixture::cls(id) + "/assistant-professors" + suffix, token, body).status;
  };
  EXPECT_EQ(add({{"userId", f.assistant_id}}, f.student), 403);
  EXPECT_EQ(add({{"userId", f.assistant_id}}, f.professor), 204);
  const auto professor = f.post(ClassFixture::cls(id) + "/assistant-professors", f.owner, {{"userId", f.professor_id}});
  EXPECT_EQ(professor.status, 409);
  EXPECT_EQ(professor.json()["error"]["code"], "assistant_is_professor");
  // A bulk call with the professor in it adds nobody.
  EXPECT_EQ(add({{"userIds", {f.elodie, f.professor_id}}}, f.owner, "/bulk"), 409);
  EXPECT_EQ(list(), (std::vector<std::int64_t>{f.assistant_id}));
  EXPECT_EQ(add({{"userIds", {f.elodie, f.assistant_id}}}, f.owner, "/bulk"), 204);
  EXPECT_EQ(list().size(), 2u);
  // Made the professor, an assistant stops being one.
  ASSERT_EQ(f.put(ClassFixture::cls(id), f.owner, {{"professor_id", f.owner_id}}).status, 200);
  ASSERT_EQ(f.post(ClassFixture::cls(id) + "/assistant-professors", f.owner, {{"userId", f.professor_id}}).status,
            204);
  const auto res = f.put(ClassFixture::cls(id), f.owner, {{"professor_id", f.professor_id}});
  ASSERT_EQ(res.status, 200);
  EXPECT_EQ(res.json()["data"]["professor"]["id"], f.professor_id);
  EXPECT_EQ(list().size(), 2u);
  EXPECT_EQ(f.del(ClassFixture::cls(id) + "/assistant-professors/" + std::to_string(f.elodie), f.owner).status, 204);
  EXPECT_EQ(list(), (std::vector<std::int64_t>{f.assistant_id}));
  // Clearing the professor.
  ASSERT_EQ(f.put(ClassFixture::cls(id), f.owner, {{"professor_id", nullptr}}).status, 200);
  EXPECT_FALSE(f.row(id).professor_id);
}

TEST_F(ClassEnrolmentTest, NotesBelongToTheirAuthorAndTheOwners) {
  const auto id = f.make_class();
  f.make_assistant(id, f.assistant_id);
  const auto notes = ClassFixture::cls(id) + "/notes";
  auto res = f.put(notes, f.assistant, {{"notes", "Bring the crash mats"}});
  ASSERT_EQ(res.status, 200) << res.body;
  const auto note_id = res.json()["data"]["id"].get<std::int64_t>();
  // Saving again replaces the author's one note.
  res = f.put(notes, f.assistant, {{"notes", "Bring the crash mats\nand tape"}});
  EXPECT_EQ(res.json()["data"]["id"], note_id);
  EXPECT_EQ(res.json()["data"]["createdBy"]["firstName"].is_string(), true);
  EXPECT_EQ(f.put(notes, f.student, {{"notes", "Me too"}}).status, 403);
  const auto mine = notes + "/" + std::to_string(note_id);
  EXPECT_EQ(f.put(mine, f.professor, {{"notes", "Overwritten"}}).status, 403);
  EXPECT_EQ(f.del(mine, f.professor).status, 403);
  res = f.put(mine, f.owner, {{"notes", "Checked by the owner"}});
  ASSERT_EQ(res.status, 200);
  EXPECT_EQ(res.json()["data"]["updatedById"], f.owner_id);
  EXPECT_EQ(res.json()["data"]["createdById"], f.assistant_id);
  EXPECT_EQ(f.put(notes + "/999999", f.owner, {{"notes", "x"}}).status, 404);
  EXPECT_EQ(f.del(mine, f.assistant).status, 204);
  EXPECT_TRUE(f.get(ClassFixture::cls(id), f.owner).json()["data"]["notes"].empty());

  // Videos: web addresses only, listed in order.
  EXPECT_EQ(f.post(ClassFixture::cls(id) + "/videos", f.student, {{"title", "x"}, {"url", "https://v.example/1"}}).status,
            403);
  for (const auto* url : {"https://v.example/1", "http://v.example/2"}) {
    ASSERT_EQ(f.post(ClassFixture::cls(id) + "/videos", f.assistant, {{"title", "Guard"}, {"url", url}}).status, 201);
  }
  const auto videos = f.get(ClassFixture::cls(id), f.student).json()["data"]["videos"];
  ASSERT_EQ(videos.size(), 2u);
  EXPECT_EQ(videos[1]["url"], "http://v.example/2");
}

}  // namespace
}  // namespace matwise::test
