/*
 * Tests a recurrence rule's auto-enrolment list. Adding members books them into stored sessions
 * still to come, within the rule's capacity, and into sessions stored later. Removing a member
 * cancels his places to come. Owners and administrators may change the list, and professors may
 * only read it. Each test creates its rule into `rule` first. The helpers then address the list
 * under that rule, count booked enrolments with SQL, and store sessions on days relative to today.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rule_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class AutoEnrolmentTest : public ::testing::Test {
 protected:
  TestServer server;
  RuleFixture f{server};

  // Every helper reads `rule`, so a test must create the rule before calling any of them.
  std::string list() const { return f.rule(rule) + "/auto-enroll-students"; }
  HttpResponse add(const std::vector<std::int64_t>& ids, const std::string& token) const {
    return f.post(list(), token, {{"UserIDs", ids}});
  }
  // True only if exactly one booked enrolment row exists for this user and class.
  bool booked(std::int64_t class_id, std::int64_t user) const {
    return f.count("SELECT COUNT(*) AS n FROM class_enrollments WHERE enrollment_status = 'booked' AND class_id = " +
                   std::to_string(class_id) + " AND user_id = " + std::to_string(user)) == 1;
  }
  // from_today is a day offset in the academy's local calendar. The session is opened as the
  // owner, and its class id is returned.
  std::int64_t open(int from_today) const {
    return f.open(rule, f.local_day(from_today), f.owner).json()["data"]["id"].get<std::int64_t>();
  }

  std::int64_t rule = 0;
};

TEST_F(AutoEnrolmentTest, MembersAreEnrolledInEverySessionWithinCapacity) {
  // The rule starts five days back, so day −2 is a past session and days 2 and 4 are sessions
  // still to come.
  auto body = f.daily_body(-5);
  body["max_capacity"] = 2;
  rule = f.create(body);
  const auto past = open(-2);
  const auto soon = open(2);
  // The student takes one of the two seats of day +2 before anyone is auto-enrolled.
  ASSERT_EQ(f.post(f.rule(rule) + "/classes/join", f.student, {{"class_date", f.local_day(2)}}).status, 204);

  // Élodie takes the last place of the stored session to come; Léo (managed) finds it full; the past one is left alone.
  EXPECT_EQ(add({f.elodie, f.leo}, f.owner).status, 204);
  EXPECT_TRUE(booked(soon, f.elodie));
  EXPECT_FALSE(booked(soon, f.leo));
  // Two seats: the student and élodie.
  EXPECT_EQ(f.seats_taken(soon), 2);
  EXPECT_EQ(f.seats_taken(past), 0);
  // A session stored now starts with both of them.
  const auto later = open(4);
  EXPECT_TRUE(booked(later, f.elodie));
  EXPECT_TRUE(booked(later, f.leo));

  const auto members = f.get(list(), f.professor);
  ASSERT_EQ(members.status, 200);
  ASSERT_EQ(members.json()["data"].size(), 2u);
  EXPECT_EQ(members.json()["data"][0]["firstName"], "Élodie");
  // Léo's role status is owner_managed.
  EXPECT_EQ(members.json()["data"][1]["user_roles"][0]["status"], "owner_managed");

  // Beyond the rule's capacity, or someone who may not be enrolled: refused, nothing added.
  const auto full = add({f.marc}, f.owner);
  // The list already holds two members, which is the rule's capacity of 2, so a third member is
  // refused with a specific error code.
  EXPECT_EQ(full.status, 409);
  EXPECT_EQ(full.json()["error"]["code"], "auto_enroll_full");
  for (const auto who : {f.zoe, f.bruno, f.stranger_id}) {
    const auto r = add({who}, f.owner);
    EXPECT_EQ(r.status, 400) << who;
    if (r.status == 400) {
      EXPECT_TRUE(r.json()["errors"].contains("UserIDs"));
    }
  }
  // A body without UserIDs is refused too.
  EXPECT_EQ(f.post(list(), f.owner, json::object()).status, 400);
  EXPECT_EQ(f.get(list(), f.owner).json()["data"].size(), 2u);

  // Removing Léo cancels his automatic places to come.
  EXPECT_EQ(f.del(list() + "/" + std::to_string(f.leo), f.owner).status, 204);
  // Only Léo's booking goes. Élodie keeps hers in the same session.
  EXPECT_FALSE(booked(later, f.leo));
  EXPECT_TRUE(booked(later, f.elodie));
  EXPECT_EQ(f.get(list(), f.owner).json()["data"].size(), 1u);
}

TEST_F(AutoEnrolmentTest, OwnersManageTheListProfessorsReadIt) {
  rule = f.create(f.daily_body(-1));
  struct Case {
    const char* who;
    std::string token;
    int read, add;
  };
  // For each role, adding and then removing marc must answer the same status. The owner and
  // administrator rows each add and remove him in turn.
  for (const auto& c : std::vector<Case>{
           {"owner", f.owner, 200, 204},
           {"administrator", f.admin, 200, 204},
           {"professor", f.professor, 200, 403},
           {"student", f.student, 403, 403},
           {"outsider", f.outsider, 404, 404},
       }) {
    EXPECT_EQ(f.get(list(), c.token).status, c.read) << c.who;
    EXPECT_EQ(add({f.marc}, c.token).status, c.add) << c.who;
    EXPECT_EQ(f.del(list() + "/" + std::to_string(f.marc), c.token).status, c.add) << c.who;
  }
}

}  // namespace
}  // namespace matwise::test
