/*
 * Exercises the recurrence-rule endpoints of one academy through RuleFixture. The tests cover the
 * shape of a created and updated rule, which roles may read, write and delete, and the refusal of
 * bad bodies. Each test gets a fresh TestServer and fixture. Rules are created and edited by the
 * fixture's owner token unless a case names another role.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rule_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

// server is declared before f, so it is built first; f's constructor already writes to server's
// database.
class RecurrenceRulesTest : public ::testing::Test {
 protected:
  TestServer server;
  RuleFixture f{server};
};

TEST_F(RecurrenceRulesTest, TheRuleRecordComesBackWithItsPeople) {
  auto body = f.rule_body();
  body["assistant_ids"] = {f.assistant_id};
  // by_day is sent as JSON text, lower case and out of order; the response below must come back as
  // the array MO, WE.
  body["by_day"] = R"(["we","MO"])";  // JSON text, in any order and case
  // count only reads a column named n, so the sport id is aliased n to reuse it for a lookup.
  body["sport_id"] = f.count("SELECT id AS n FROM sports WHERE slug = 'judo'");
  // lang=en is why the sport name is expected as Judo.
  const auto created = f.post(f.rules() + "?lang=en", f.owner, body);
  ASSERT_EQ(created.status, 201) << created.body;
  const auto rule = created.json()["data"];
  EXPECT_EQ(rule["by_day"], json::array({"MO", "WE"}));
  EXPECT_EQ(rule["start_date"], "2026-03-02T18:00:00.000Z");
  EXPECT_EQ(rule["professor"]["id"], f.professor_id);
  EXPECT_FALSE(rule["professor"]["name"].get<std::string>().empty());
  EXPECT_EQ(rule["assistant_ids"], json::array({f.assistant_id}));
  EXPECT_EQ(rule["assistants"][0]["userId"], f.assistant_id);
  EXPECT_EQ(rule["required_materials"], json::array({"Gi"}));
  EXPECT_TRUE(rule["until"].is_null());
  EXPECT_EQ(rule["sport"]["slug"], "judo");
  EXPECT_EQ(rule["sport"]["name"], "Judo");

  const auto list = f.get(f.rules(), f.student).json()["data"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["id"], rule["id"]);

  // An update replaces the rule: no assistant_ids means none, an end day is kept as a day.
  body = f.rule_body();
  // A fresh body without assistant_ids, so the update must clear the assistant set here.
  body["until"] = "2099-06-30";
  // Mixed case is accepted and stored lower case; a monthly rule returns an empty by_day even
  // though the body still carries MO and WE.
  body["frequency"] = "Monthly";
  const auto updated = f.put(f.rule(rule["id"]), f.owner, body);
  ASSERT_EQ(updated.status, 200) << updated.body;
  EXPECT_EQ(updated.json()["data"]["assistants"], json::array());
  EXPECT_EQ(updated.json()["data"]["until"], "2099-06-30");
  EXPECT_EQ(updated.json()["data"]["frequency"], "monthly");
  EXPECT_EQ(updated.json()["data"]["by_day"], json::array());
}

TEST_F(RecurrenceRulesTest, MembersReadOwnersWrite) {
  const auto id = f.create(f.rule_body());
  struct Case {
    const char* who;
    std::string token;
    int read, write;
  };
  // read is the status of the list GET and write that of the PUT; the POST expects 201 wherever
  // write is 200. Roles outside the academy get 404, not 403, so the academy is not revealed to
  // them.
  for (const auto& c : std::vector<Case>{
           {"owner", f.owner, 200, 200},
           {"administrator", f.admin, 200, 200},
           {"professor", f.professor, 200, 403},
           {"student", f.student, 200, 403},
           {"pending member", f.pending, 404, 404},
           {"outsider", f.outsider, 404, 404},
           {"owner of another academy", f.stranger_owner, 404, 404},
       }) {
    EXPECT_EQ(f.get(f.rules(), c.token).status, c.read) << c.who;
    EXPECT_EQ(f.put(f.rule(id), c.token, f.rule_body()).status, c.write) << c.who;
    EXPECT_EQ(f.post(f.rules(), c.token, f.rule_body()).status, c.write == 200 ? 201 : c.write) << c.who;
  }
  // An empty token is refused before any membership check.
  EXPECT_EQ(f.get(f.rules(), "").status, 401);
  // Another academy's rule is not found through this academy, even for its owner.
  auto their_body = f.rule_body();
  // The fixture's professor is not a member of the other academy, so the body would otherwise be
  // refused.
  their_body.erase("professor_id");  // ours teaches there neither
  const auto theirs = f.post("/api/academies/" + std::to_string(f.other_academy) + "/recurrence-rules",
                             f.stranger_owner, their_body);
  ASSERT_EQ(theirs.status, 201) << theirs.body;
  const auto their_id = theirs.json()["data"]["id"].get<std::int64_t>();
  EXPECT_EQ(f.put(f.rule(their_id), f.owner, f.rule_body()).status, 404);
  EXPECT_EQ(f.del(f.rule(their_id), f.owner).status, 404);
  EXPECT_EQ(f.get(f.rule(their_id) + "/classes", f.owner).status, 404);
  // A professor can read but not delete; after the owner's delete, a second delete finds nothing
  // and answers 404.
  EXPECT_EQ(f.del(f.rule(id), f.professor).status, 403);
  EXPECT_EQ(f.del(f.rule(id), f.owner).status, 204);
  EXPECT_EQ(f.del(f.rule(id), f.owner).status, 404);
}

TEST_F(RecurrenceRulesTest, BadBodiesNameTheirFieldAndChangeNothing) {
  const auto id = f.create(f.rule_body());
  // Counted after the one valid rule exists, so it is the baseline for the final check.
  const auto before = f.count("SELECT COUNT(*) AS n FROM recurrence_rules");
  struct Case {
    const char* field;
    json value;
  };
  for (const auto& c : std::vector<Case>{
           {"frequency", "fortnightly"},
           {"frequency", nullptr},
           {"interval", 0},
           {"start_date", "next monday"},
           {"start_date", nullptr},
           {"by_day", json::array()},
           {"by_day", "MO,WE"},
           {"by_day", json::array({"MO", "XX"})},
           {"by_day", nullptr},
           {"duration_min", 0},
           {"until", "2020-01-01"},
           {"until", "soon"},
           {"count", 0},
           {"count", 101},
           {"max_capacity", 0},
           {"professor_id", f.elodie},  // a student
           {"professor_id", f.stranger_id},
           {"assistant_ids", json::array({f.bruno})},  // blocked
           {"assistant_ids", json::array({f.professor_id})},
           {"address_id", 999999},
           {"sport_id", 999999},
           {"difficulty", "expert"},
           {"required_materials", "Gi"},
       }) {
    auto body = f.rule_body();
    body[c.field] = c.value;
    // Each bad value is tried both as a new rule and as a replacement of the existing one.
    for (const auto& [method, path] : {std::pair{"POST", f.rules()}, std::pair{"PUT", f.rule(id)}}) {
      const auto r = std::string(method) == "POST" ? f.post(path, f.owner, body) : f.put(path, f.owner, body);
      EXPECT_EQ(r.status, 400) << method << " " << c.field << " " << c.value.dump() << " " << r.body;
      // The errors object is read only on a 400, so a wrong status reports one failure instead of
      // a confusing second one.
      if (r.status == 400) {
        EXPECT_TRUE(r.json()["errors"].contains(c.field)) << c.field << " " << r.body;
      }
    }
  }
  // An end day and a count together: the count is refused.
  auto both = f.rule_body();
  both["until"] = "2099-01-01";
  both["count"] = 5;
  EXPECT_TRUE(f.post(f.rules(), f.owner, both).json()["errors"].contains("count"));
  // by_day matters only to weekly rules.
  auto daily = f.rule_body();
  daily["frequency"] = "daily";
  daily["by_day"] = nullptr;
  EXPECT_EQ(f.post(f.rules(), f.owner, daily).status, 201);

  // Only the daily rule was added; every refused POST, including the until-plus-count one, left
  // the table unchanged.
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM recurrence_rules"), before + 1);
  // The first listed rule still holds the original title and days, so none of the refused PUTs
  // changed it.
  const auto stored = f.get(f.rules(), f.owner).json()["data"][0];
  EXPECT_EQ(stored["title"], "Adults");
  EXPECT_EQ(stored["by_day"], json::array({"MO", "WE"}));
}

}  // namespace
}  // namespace matwise::test
