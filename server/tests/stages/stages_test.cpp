/*
 * Drives the workshop endpoints end to end through a TestServer and the stage fixture: list and
 * single-read visibility per role, creation and its normalised answer, who may set review fields,
 * updates that replace or keep child lists, field validation, period filtering and ordering,
 * hosting requests and validation, cascading deletion, the command-line validate command and demo
 * seeding. Each test gets a fresh server and fixture as members of StagesTest, so rows made in one
 * test never reach another. Table-driven loops pass a label into every expectation so that a
 * failing case names itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/demo_stages.hpp"
#include "cli/commands.hpp"
#include "stage_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;
using Ids = std::vector<std::int64_t>;

// The members are declared in this order so that f is built after server; the fixture takes the
// server by reference during construction.
class StagesTest : public ::testing::Test {
 protected:
  TestServer server;
  StageFixture f{server};

  // Posts to the plain proposal route with the given token.
  HttpResponse propose(const std::string& token, const json& body) { return f.post("/api/stages", token, body); }
  // Accepts 201 or 200 so the helper serves both creation and update or validate answers; on
  // another status the test is marked failed, but data is still read so the later expectations
  // report their own mismatches.
  json made(const HttpResponse& res) {
    EXPECT_TRUE(res.status == 201 || res.status == 200) << res.body;
    return res.json()["data"];
  }
};

// Eight workshops cover the combinations the visibility rules tell apart: pending, requested and
// validated; public and internal; the fixture academy, the other academy and none.
TEST_F(StagesTest, EachCallerSeesTheWorkshopsMeantForHim) {
  const auto pending_public = f.make_stage("pending", "public", f.academy, f.admin_id);
  const auto pending_internal = f.make_stage("pending", "internal", f.academy, f.admin_id);
  const auto validated_public = f.make_stage("validated", "public", f.academy, f.admin_id);
  const auto validated_internal = f.make_stage("validated", "internal", f.academy, f.admin_id);
  const auto requested_public = f.make_stage("requested", "public", f.academy, f.admin_id);
  const auto elsewhere_internal = f.make_stage("validated", "internal", f.other_academy, f.admin_id);
  const auto platform_public = f.make_stage("validated", "public", std::nullopt, f.admin_id);
  // Whoever proposed a workshop keeps seeing it, owner or not.
  const auto professors_own = f.make_stage("pending", "internal", f.academy, f.professor_id);
  // all is every row. academy_all drops only the other academy's internal workshop, the one row
  // that academy staff are not shown.
  const Ids all = {pending_public,     pending_internal,   validated_public, validated_internal,
                   requested_public,   elsewhere_internal, platform_public,  professors_own};
  const Ids academy_all = {pending_public,   pending_internal, validated_public, validated_internal,
                           requested_public, platform_public,  professors_own};
  struct Case {
    const char* who;
    std::string token;
    Ids sees;
  };
  // Each case pairs a caller with exactly the workshops it should list and read.
  for (const auto& c : std::vector<Case>{
           {"administrator", f.admin, all},
           {"owner of the academy", f.owner, academy_all},
           {"co-owner of the academy", f.coowner, academy_all},
           {"member of the academy", f.student, {validated_public, validated_internal, platform_public}},
           {"professor who proposed one",
            f.professor,
            {validated_public, validated_internal, platform_public, professors_own}},
           {"member waiting for approval", f.pending, {validated_public, platform_public}},
           {"member of another academy", f.stranger, {validated_public, elsewhere_internal, platform_public}},
           {"owner of another academy", f.stranger_owner, {validated_public, elsewhere_internal, platform_public}},
       }) {
    // List order is checked in another test; sorting both sides here compares only which ids are
    // present.
    auto listed = StageFixture::ids(f.get("/api/stages", c.token));
    std::sort(listed.begin(), listed.end());
    auto expected = c.sees;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected) << c.who;
    // Every workshop the caller cannot list must also be hidden from single reads with 404 rather
    // than 403, and editing or deleting a hidden row answers 404 as well.
    for (const auto id : all) {
      const bool sees = std::find(expected.begin(), expected.end(), id) != expected.end();
      EXPECT_EQ(f.get(StageFixture::stage(id), c.token).status, sees ? 200 : 404) << c.who << " reading " << id;
      if (!sees) {
        EXPECT_EQ(f.put(StageFixture::stage(id), c.token, f.body()).status, 404) << c.who << " editing " << id;
        EXPECT_EQ(f.del(StageFixture::stage(id), c.token).status, 404) << c.who << " deleting " << id;
      }
    }
  }
  // An empty bearer token is refused with 401 before any visibility rule applies.
  EXPECT_EQ(f.get("/api/stages", "").status, 401);
}

// One proposal checks the full answer: academy details, sorted dates, places in sent order, topics
// and an empty participant list.
TEST_F(StagesTest, AProposalAnswersTheWholeRecord) {
  const auto s = made(propose(f.owner, f.body()));
  EXPECT_EQ(s["title"], "Guard retention weekend");
  EXPECT_EQ(s["price"], 60);
  EXPECT_EQ(s["status"], "pending");
  EXPECT_EQ(s["type"], "proposed");
  EXPECT_EQ(s["contactEmail"], "coach@example.org");
  EXPECT_EQ(s["academyId"], f.academy);
  EXPECT_EQ(s["academy"]["name"], "Gracie Lyon");
  EXPECT_TRUE(s["academy"].contains("profilePictureUrl"));
  ASSERT_EQ(s["dates"].size(), 2u);  // by start, whatever the order sent
  // The dates were sent as 11 May then 10 May in different offset notations; they come back sorted
  // by start and written with milliseconds and a Z suffix.
  EXPECT_EQ(s["dates"][0]["startTime"], "2031-05-10T08:00:00.000Z");
  EXPECT_EQ(s["dates"][1]["startTime"], "2031-05-11T08:00:00.000Z");
  ASSERT_EQ(s["locations"].size(), 2u);  // in the order sent
  EXPECT_EQ(s["locations"][1]["city"], "Villeurbanne");
  // The second place was sent with a city only, so its address is null, not an empty string.
  EXPECT_EQ(s["locations"][1]["address"], nullptr);
  EXPECT_EQ(s["themes"][0]["theme"], "Frames");
  EXPECT_EQ(s["participants"], json::array());
  // The proposal is recorded as created by the caller, the owner, although the body names no
  // creator.
  EXPECT_EQ(f.server.db().query_one("SELECT created_by FROM stages")->int64("created_by"), f.owner_id);

  // Blank contacts are none; empty places are dropped; a price in euros is kept to the cent.
  auto body = f.body();
  body["contactEmail"] = "  ";
  body.erase("instructorLink");
  // 19.995 euros kept to the cent becomes 20.00, which compares equal to the JSON integer 20
  // below.
  body["price"] = 19.995;
  // The first place holds only empty or blank strings and is dropped; the second keeps its
  // country, so one place remains.
  body["locations"] = {{{"address", ""}, {"city", " "}}, {{"country", "France"}}};
  const auto t = made(propose(f.owner, body));
  EXPECT_EQ(t["contactEmail"], nullptr);
  EXPECT_EQ(t["instructorLink"], nullptr);
  EXPECT_EQ(t["price"], 20);
  ASSERT_EQ(t["locations"].size(), 1u);
  EXPECT_EQ(t["locations"][0]["country"], "France");
}

// Each refused case is also sent to the confirmed route, which answers 403 to everyone but
// administrators.
TEST_F(StagesTest, OnlyAdministratorsConfirmOrValidate) {
  struct Case {
    const char* what;
    std::string token;
    json changes;
    int status;
    const char* code;
  };
  // Plain membership, another academy's ownership, or no academy or the wrong one answer the
  // generic forbidden code; an owner touching status or type gets the separate
  // stage_review_forbidden code.
  for (const auto& c : std::vector<Case>{
           {"a member who owns nothing", f.student, json::object(), 403, "forbidden"},
           {"the owner of another academy", f.stranger_owner, json::object(), 403, "forbidden"},
           {"an owner without an academy", f.owner, {{"academyId", nullptr}}, 403, "forbidden"},
           {"an owner naming another academy", f.owner, {{"academyId", f.other_academy}}, 403, "forbidden"},
           {"an owner validating", f.owner, {{"status", "validated"}}, 403, "stage_review_forbidden"},
           {"an owner marking it requested", f.owner, {{"status", "requested"}}, 403, "stage_review_forbidden"},
           {"an owner confirming", f.owner, {{"type", "confirmed"}}, 403, "stage_review_forbidden"},
       }) {
    auto body = f.body();
    body.update(c.changes);
    const auto res = propose(c.token, body);
    EXPECT_EQ(res.status, c.status) << c.what << ": " << res.body;
    // The code is compared only when the status matched, so a wrong status does not also read an
    // error body of another shape.
    if (res.status == c.status) {
      EXPECT_EQ(res.json()["error"]["code"], c.code) << c.what;
    }
    EXPECT_EQ(f.post("/api/stages/confirmed", c.token, body).status, 403) << c.what;
  }
  // None of the refused attempts may leave a workshop or a date behind.
  EXPECT_EQ(f.count("stages"), 0);
  EXPECT_EQ(f.count("stage_dates"), 0);

  // Administrators send what they like, with or without an academy.
  auto body = f.body();
  body.erase("academyId");
  body.erase("status");
  // The confirmed route sets the type to confirmed and, with no status sent, validated; without
  // academyId the workshop belongs to the platform.
  const auto confirmed = made(f.post("/api/stages/confirmed", f.admin, body));
  EXPECT_EQ(confirmed["type"], "confirmed");
  EXPECT_EQ(confirmed["status"], "validated");
  EXPECT_EQ(confirmed["academyId"], nullptr);
  body["status"] = "requested";
  EXPECT_EQ(made(propose(f.admin, body))["status"], "requested");
  // An id that no academy has is a field error on academyId (400), not a 403 or 404.
  body["academyId"] = 999999;
  const auto unknown = propose(f.admin, body);
  EXPECT_EQ(unknown.status, 400);
  EXPECT_TRUE(unknown.json()["errors"].contains("academyId")) << unknown.body;
}

TEST_F(StagesTest, AnUpdateReplacesTheListsAndMayKeepTheReview) {
  const auto id = made(propose(f.owner, f.body()))["id"].get<std::int64_t>();
  // Keeps the lowest date id from the proposal so the replaced date can be shown to be a new row,
  // not an edited one.
  const auto old_date = f.server.db().query_one("SELECT MIN(id) AS n FROM stage_dates")->int64("n");
  // Validates first so the update can be checked for keeping that review.
  ASSERT_EQ(f.post(StageFixture::stage(id) + "/validate", f.admin, json::object()).status, 200);

  auto body = f.body();
  body["title"] = "Guard retention, the sequel";
  body["status"] = "validated";
  body["dates"] = {{{"startTime", "2031-06-01T08:00:00.000Z"}, {"endTime", "2031-06-01T10:00:00.000Z"}}};
  body["locations"] = json::array();
  body["themes"] = {{{"theme", "Frames"}}, {{"theme", "Knee shield"}}, {{"theme", "Inversions"}}};
  // The co-owner edits. Sending the status the workshop already has, validated, counts as keeping
  // the review and is allowed.
  const auto s = made(f.put(StageFixture::stage(id), f.coowner, body));
  EXPECT_EQ(s["title"], "Guard retention, the sequel");
  EXPECT_EQ(s["status"], "validated");
  ASSERT_EQ(s["dates"].size(), 1u);
  // The proposal made two date rows, old_date and old_date + 1; a replaced list inserts a new row
  // whose id is larger than both.
  EXPECT_GT(s["dates"][0]["id"].get<std::int64_t>(), old_date + 1);
  // An empty places array clears the places, unlike a missing key.
  EXPECT_EQ(s["locations"], json::array());
  EXPECT_EQ(s["themes"].size(), 3u);
  EXPECT_EQ(f.count("stage_dates"), 1);
  EXPECT_EQ(f.count("stage_locations"), 0);

  // Lists left out are kept.
  body.erase("dates");
  body.erase("themes");
  body["title"] = "Guard retention";
  // With dates and themes omitted, the one date and three topics from the previous update remain.
  EXPECT_EQ(made(f.put(StageFixture::stage(id), f.owner, body))["dates"].size(), 1u);
  EXPECT_EQ(f.count("stage_themes"), 3);

  // A review the owner did not get is refused, and changes nothing.
  body["type"] = "confirmed";
  const auto refused = f.put(StageFixture::stage(id), f.owner, body);
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.json()["error"]["code"], "stage_review_forbidden");
  body["type"] = "proposed";
  body["status"] = "pending";
  // An owner may move the workshop back to pending, but setting validated again is a review change
  // and is refused.
  EXPECT_EQ(made(f.put(StageFixture::stage(id), f.owner, body))["status"], "pending");
  body["status"] = "validated";
  EXPECT_EQ(f.put(StageFixture::stage(id), f.owner, body).status, 403);
  // The refused update left the stored status at pending.
  EXPECT_EQ(f.get(StageFixture::stage(id), f.owner).json()["data"]["status"], "pending");

  // Members who see a workshop may not edit it.
  const auto open = f.make_stage("validated", "public", f.academy, f.admin_id);
  // A workshop the caller can see but not manage answers 403, unlike hidden ones, which answer
  // 404.
  EXPECT_EQ(f.put(StageFixture::stage(open), f.student, f.body()).status, 403);
  EXPECT_EQ(f.put(StageFixture::stage(open), f.stranger_owner, f.body()).status, 403);
  // Neither refused edit changed the default title written by make_stage.
  EXPECT_EQ(f.get(StageFixture::stage(open), f.owner).json()["data"]["title"], "Open mat");
}

TEST_F(StagesTest, InvalidFormsAnswerTheirFieldsAndStoreNothing) {
  struct Case {
    const char* field;
    json changes;
  };
  // Each case changes one field of an otherwise passing body and expects that field's key in
  // errors. Nested failures are keyed by path and index, such as dates.1.endTime for a second date
  // ending at 09:00 after starting at 10:00. The 51 topics case is reported on the list key
  // itself.
  for (const auto& c : std::vector<Case>{
           {"title", {{"title", "   "}}},
           {"title", {{"title", std::string(201, 'x')}}},
           {"description", {{"description", ""}}},
           {"price", {{"price", -1}}},
           {"price", {{"price", 100000.01}}},
           {"price", {{"price", "150"}}},
           {"status", {{"status", "approved"}}},
           {"access", {{"access", "private"}}},
           {"contactEmail", {{"contactEmail", "coach@example"}}},
           {"contactEmail", {{"contactEmail", "co ach@example.org"}}},
           {"contactPhone", {{"contactPhone", std::string(41, '1')}}},
           {"instructorLink", {{"instructorLink", "javascript:alert(1)"}}},
           {"instructorLink", {{"instructorLink", "coach.example.org"}}},
           {"dates.1.endTime",
            {{"dates",
              {{{"startTime", "2031-05-10T08:00:00Z"}, {"endTime", "2031-05-10T10:00:00Z"}},
               {{"startTime", "2031-05-11T10:00:00Z"}, {"endTime", "2031-05-11T09:00:00Z"}}}}}},
           {"dates.0.startTime", {{"dates", {{{"startTime", "tomorrow"}, {"endTime", "2031-05-10T10:00:00Z"}}}}}},
           {"themes.0.theme", {{"themes", {{{"theme", " "}}}}}},
           {"themes", {{"themes", json(std::vector<json>(51, json{{"theme", "Frames"}}))}}},
       }) {
    auto body = f.body();
    body.update(c.changes);
    const auto res = propose(f.owner, body);
    EXPECT_EQ(res.status, 400) << c.field << ": " << res.body;
    if (res.status == 400) {
      EXPECT_TRUE(res.json()["errors"].contains(c.field)) << c.field << ": " << res.body;
    }
  }
  // Every invalid form was refused whole, with no rows in the parent or child tables.
  EXPECT_EQ(f.count("stages"), 0);
  EXPECT_EQ(f.count("stage_dates"), 0);
  EXPECT_EQ(f.count("stage_themes"), 0);

  // An invalid update is refused whole too: the title stays the one make_stage wrote.
  const auto id = f.make_stage("pending", "public", f.academy, f.owner_id);
  auto body = f.body();
  body["title"] = "";
  body["themes"] = {{{"theme", ""}}};
  const auto res = f.put(StageFixture::stage(id), f.owner, body);
  EXPECT_EQ(res.status, 400);
  EXPECT_EQ(f.get(StageFixture::stage(id), f.owner).json()["data"]["title"], "Open mat");
}

TEST_F(StagesTest, ThePeriodKeepsWorkshopsWithADateInIt) {
  const auto early = f.make_stage("validated", "public", f.academy, f.admin_id, "Early");
  f.add_date(early, "2031-03-01T10:00:00.000Z", "2031-03-01T12:00:00.000Z");
  const auto twice = f.make_stage("validated", "public", f.academy, f.admin_id, "Twice");
  f.add_date(twice, "2031-04-20T10:00:00.000Z", "2031-04-20T12:00:00.000Z");
  f.add_date(twice, "2031-03-10T10:00:00.000Z", "2031-03-10T12:00:00.000Z");
  const auto undated = f.make_stage("validated", "public", f.academy, f.admin_id, "Undated");
  // Created last but dated first: the list goes by first date, undated last.
  const auto first = f.make_stage("validated", "public", f.academy, f.admin_id, "First");
  f.add_date(first, "2031-02-01T10:00:00.000Z", "2031-02-01T12:00:00.000Z");
  struct Case {
    const char* query;
    Ids expected;
  };
  // The expected lists are compared in order: by earliest date, undated last. A workshop is kept
  // when any of its dates overlaps the period. With to=2031-03-05T00:00:00+01:00 (the +
  // URL-encoded) the bound is 23:00 Z on 4 March, so the February and 1 March workshops qualify.
  for (const auto& c : std::vector<Case>{
           {"", {first, early, twice, undated}},
           {"?from=2031-03-05T00:00:00.000Z&to=2031-03-15T00:00:00.000Z", {twice}},
           {"?from=2031-04-01T00:00:00Z", {twice}},
           {"?to=2031-03-05T00:00:00%2B01:00", {first, early}},
           // A date running over a bound counts.
           {"?from=2031-03-01T11:00:00.000Z&to=2031-03-01T11:30:00.000Z", {early}},
           {"?from=2031-05-01T00:00:00.000Z", {}},
       }) {
    EXPECT_EQ(StageFixture::ids(f.get(std::string("/api/stages") + c.query, f.student)), c.expected) << c.query;
  }
  // An impossible month 13 on either bound answers 400 and names that parameter.
  for (const char* name : {"from", "to"}) {
    const auto res = f.get(std::string("/api/stages?") + name + "=2031-13-01", f.student);
    EXPECT_EQ(res.status, 400) << name;
    EXPECT_TRUE(res.json()["errors"].contains(name)) << res.body;
  }
}

TEST_F(StagesTest, AnOwnerAsksToHostAndAnAdministratorValidates) {
  const auto id = f.make_stage("pending", "public", std::nullopt, f.admin_id);
  const auto open = f.make_stage("validated", "public", std::nullopt, f.admin_id);
  // lang=fr chooses the language of the default message stored when the request sends none.
  const auto path = StageFixture::stage(id) + "/request?lang=fr";
  // Only an academy's owner asks, for that academy; a workshop he cannot see is not found.
  EXPECT_EQ(f.post(StageFixture::stage(open) + "/request", f.student, {{"academyId", f.academy}}).status, 403);
  EXPECT_EQ(f.post(StageFixture::stage(open) + "/request", f.stranger_owner, {{"academyId", f.academy}}).status, 403);
  // The pending platform workshop is hidden from the owner, so asking for it answers 404.
  EXPECT_EQ(f.post(path, f.owner, {{"academyId", f.academy}}).status, 404);
  // A request without academyId is a 400, and none of these attempts stores a request.
  EXPECT_EQ(f.post(StageFixture::stage(open) + "/request", f.owner, {{"message", "Hi"}}).status, 400);
  EXPECT_EQ(f.count("stage_requests"), 0);

  // Moving the workshop to the academy makes it visible to the owner, so the same request can then
  // succeed.
  f.server.db().execute("UPDATE stages SET academy_id = ? WHERE id = ?", {f.academy, id});
  const auto requested = made(f.post(path, f.owner, {{"academyId", f.academy}}));
  EXPECT_EQ(requested["status"], "requested");
  // The stored request keeps the academy and, since no message was sent, the default text in the
  // language asked for.
  const auto body = json::parse(f.server.db().query_one("SELECT body FROM stage_requests")->text("body"));
  EXPECT_EQ(body["academyId"], f.academy);
  EXPECT_EQ(body["message"], "Nous aimerions accueillir ce stage dans notre académie.");
  // A validated workshop stays validated when asked for.
  EXPECT_EQ(made(f.post(StageFixture::stage(open) + "/request", f.owner,
                        {{"academyId", f.academy}, {"message", "Dates en mai ?"}}))["status"],
            "validated");

  // Validation is for administrators: the owner, who can see the workshop, gets 403; the stranger,
  // who cannot, gets 404.
  EXPECT_EQ(f.post(StageFixture::stage(id) + "/validate", f.owner, json::object()).status, 403);
  EXPECT_EQ(f.post(StageFixture::stage(id) + "/validate", f.stranger, json::object()).status, 404);
  EXPECT_EQ(made(f.post(StageFixture::stage(id) + "/validate", f.admin, json::object()))["status"], "validated");
  EXPECT_EQ(f.post("/api/stages/999999/validate", f.admin, json::object()).status, 404);
}

TEST_F(StagesTest, DeletingTakesTheChildrenAlong) {
  const auto id = made(propose(f.owner, f.body()))["id"].get<std::int64_t>();
  // A participant row is inserted directly and a hosting request is added, so every child table
  // has a row before the delete.
  f.server.db().execute("INSERT INTO stage_participants (stage_id, user_id) VALUES (?, ?)", {id, f.elodie});
  ASSERT_EQ(f.post(StageFixture::stage(id) + "/request", f.owner, {{"academyId", f.academy}}).status, 200);
  const auto listed = f.get(StageFixture::stage(id), f.owner).json()["data"]["participants"];
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["userId"], f.elodie);
  EXPECT_EQ(listed[0]["user"], json({{"firstName", "Élodie"}, {"name", "Müller"}, {"beltColor", "Blue"}}));

  // The professor cannot see a pending workshop he did not propose, so the delete answers 404.
  EXPECT_EQ(f.del(StageFixture::stage(id), f.professor).status, 404);
  // Once validated, the workshop is visible to the student, so the student's delete answers 403
  // rather than 404.
  ASSERT_EQ(f.post(StageFixture::stage(id) + "/validate", f.admin, json::object()).status, 200);
  EXPECT_EQ(f.del(StageFixture::stage(id), f.student).status, 403);
  EXPECT_EQ(f.del(StageFixture::stage(id), f.owner).status, 204);
  EXPECT_EQ(f.get(StageFixture::stage(id), f.owner).status, 404);
  // Every child table is emptied along with the workshop.
  for (const char* table : {"stages", "stage_dates", "stage_locations", "stage_themes", "stage_participants",
                            "stage_requests"}) {
    EXPECT_EQ(f.count(table), 0) << table;
  }
}

TEST_F(StagesTest, TheCommandLineValidatesAWorkshop) {
  const auto id = f.make_stage("pending", "internal", f.academy, f.owner_id, "Leg locks day");
  // Runs the command with captured streams and returns its exit code; standard output and error
  // are joined so a message from either can be searched.
  const auto run = [&](const std::vector<std::string>& args, std::string& out) {
    std::ostringstream o, e;
    cli::CommandContext ctx(f.server.settings(), o, e);
    const int code = cli::run(ctx, args);
    out = o.str() + e.str();
    return code;
  };
  std::string out;
  EXPECT_EQ(run({"stage", "validate", std::to_string(id)}, out), 0);
  EXPECT_NE(out.find("Leg locks day"), std::string::npos) << out;
  EXPECT_NE(out.find("validated"), std::string::npos) << out;
  EXPECT_EQ(f.get(StageFixture::stage(id), f.student).json()["data"]["status"], "validated");
  // Exit codes seen here: 0 on success, 1 for an unknown workshop, 2 for a non-numeric id or a
  // missing subcommand.
  EXPECT_EQ(run({"stage", "validate", "999999"}, out), 1);
  EXPECT_NE(out.find("no such workshop"), std::string::npos) << out;
  EXPECT_EQ(run({"stage", "validate", "x"}, out), 2);
  EXPECT_EQ(run({"stage"}, out), 2);
}

TEST_F(StagesTest, TheDemoAcademyGetsItsWorkshopsOnce) {
  // The demo seeding finds the academy by its join code, read here from the fixture academy's own
  // page.
  const auto code = f.get(f.path(), f.owner).json()["data"]["join_code"].get<std::string>();
  // Seeding twice checks that the second run adds nothing: the owner still lists exactly three
  // workshops.
  app::seed_demo_stages(f.server.db(), code);
  app::seed_demo_stages(f.server.db(), code);
  const auto mine = f.get("/api/stages", f.owner).json()["data"];
  ASSERT_EQ(mine.size(), 3u);
  std::map<std::string, int> statuses;
  for (const auto& s : mine) {
    ++statuses[s["status"].get<std::string>()];
    EXPECT_FALSE(s["dates"].empty());
    EXPECT_FALSE(s["themes"].empty());
    EXPECT_GT(s["price"].get<double>(), 0);
  }
  // The seeded set is one pending and two validated workshops.
  EXPECT_EQ(statuses, (std::map<std::string, int>{{"pending", 1}, {"validated", 2}}));
  // The first listed workshop, by date order, is the one with two dates, two places and
  // participants.
  EXPECT_EQ(mine[0]["dates"].size(), 2u);
  EXPECT_EQ(mine[0]["locations"].size(), 2u);
  EXPECT_FALSE(mine[0]["participants"].empty());
  // Members see the two validated ones, the internal evening included; outsiders the public one.
  EXPECT_EQ(f.get("/api/stages", f.student).json()["data"].size(), 2u);
  EXPECT_EQ(f.get("/api/stages", f.outsider).json()["data"].size(), 1u);
}

}  // namespace
}  // namespace matwise::test
