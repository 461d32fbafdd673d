/*
 * Exercises the academy endpoints end to end through a test server. It covers drafts and their
 * approval, joining by code, the lockout on failed joins, draft validation, list scoping and
 * paging, partial settings updates, administrator creation and deletion, and a table of which
 * caller may reach which endpoint. Each test gets a new TestServer and an AcademyFixture built on
 * it, which supplies tokens for owner, professor, student, pending, outsider and admin callers and
 * request helpers. Outcomes are checked through HTTP status and JSON body, and some through direct
 * database queries.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "academies/store.hpp"
#include "domain/error.hpp"
#include "academy_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

// gtest builds this fixture anew for each test. me reads the caller's profile data, and count runs
// a one-parameter query whose result column must be named n.
class AcademiesTest : public ::testing::Test {
 protected:
  TestServer server;
  AcademyFixture f{server};

  json me(const std::string& token) const { return f.get("/api/users/me", token).json()["data"]; }
  std::int64_t count(const std::string& sql, std::int64_t id) {
    return server.db().query_one(sql, {id})->int64("n");
  }
};

// The server ignores a join_code, is_draft and owner_id sent in the body and makes its own code.
// Only approval turns the creator into a validated owner member.
TEST_F(AcademiesTest, DraftIsTheCreatorsUntilApprovalThenTheOwnerIsAMember) {
  auto token = f.api.session("outsider@example.org")["access_token"].get<std::string>();
  auto res = f.post("/api/academies/draft", token,
                    // what the server decides is never read from the body
                    [] {
                      // The body tries to set fields the server decides; the assertions below show
                      // each one was ignored.
                      auto b = AcademyFixture::draft_body("Checkmat Porto");
                      b["join_code"] = "AAAAAAAA";
                      b["is_draft"] = false;
                      b["owner_id"] = 1;
                      return b;
                    }());
  ASSERT_EQ(res.status, 201) << res.body;
  const auto draft = res.json()["data"];
  const auto id = draft["id"].get<std::int64_t>();
  EXPECT_EQ(draft["is_draft"], true);
  // The owner is the caller, not the owner_id the body sent.
  EXPECT_EQ(draft["owner_id"], f.outsider_id);
  EXPECT_EQ(draft["time_zone"], "Europe/Paris");
  EXPECT_EQ(draft["address"], "12 Rue de la République, 69002 Lyon");
  EXPECT_EQ(draft["addresses"].size(), 2u);
  ASSERT_EQ(draft["sports"].size(), 1u);
  EXPECT_EQ(draft["sports"][0]["slug"], "jjb");
  const auto code = draft["join_code"].get<std::string>();
  EXPECT_EQ(code.size(), 8u);
  EXPECT_NE(code, "AAAAAAAA");
  // The generated code must contain none of these characters.
  EXPECT_EQ(code.find_first_of("0O1IL"), std::string::npos) << code;

  // The creator sees the draft as their academy without holding a membership.
  auto user = me(token);
  EXPECT_EQ(user["academy_id"], id);
  EXPECT_EQ(user["academy"]["is_draft"], true);
  EXPECT_EQ(user["user_roles"], json::array());
  // The creator holds no membership row while the academy is a draft.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM academy_memberships WHERE academy_id = ?", id), 0);

  // A draft's code joins nothing.
  EXPECT_EQ(f.post("/api/academies/join", f.student, {{"code", code}}).status, 404);

  // Approval is called on the store directly inside a transaction, not through an endpoint.
  server.db().transaction([&](db::Connection& c) { academies::approve(c, id); });
  user = me(token);
  EXPECT_EQ(user["role"], "Owner");
  ASSERT_EQ(user["user_roles"].size(), 1u);
  EXPECT_EQ(user["user_roles"][0]["academy_id"], id);
  EXPECT_EQ(user["user_roles"][0]["role"], "owner");
  EXPECT_EQ(user["user_roles"][0]["status"], "validated");
  EXPECT_EQ(user["academy"]["is_draft"], false);
  EXPECT_FALSE(server.db().query_one("SELECT approved_at FROM academies WHERE id = ?", {id})->is_null("approved_at"));
  // Approving an academy a second time throws domain::Error.
  EXPECT_THROW(server.db().transaction([&](db::Connection& c) { academies::approve(c, id); }), domain::Error);
}

// Joining ignores case and surrounding blanks. The membership starts pending, as a student, and a
// repeat join or a join by an existing member gets 409.
TEST_F(AcademiesTest, JoiningWithACodeWaitsForApprovalAndWorksOnce) {
  const auto code = f.get(f.path(), f.owner).json()["data"]["join_code"].get<std::string>();
  // Typed in lower case with blanks around it.
  std::string typed = code;
  // Lower-casing the code checks that the match ignores case.
  for (auto& ch : typed) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  auto res = f.post("/api/academies/join", f.outsider, {{"code", "  " + typed + " "}});
  EXPECT_EQ(res.status, 200) << res.body;
  // Sending the same code again conflicts, because the caller already holds a pending membership.
  EXPECT_EQ(f.post("/api/academies/join", f.outsider, {{"code", code}}).status, 409);
  const auto user = me(f.outsider);
  ASSERT_EQ(user["user_roles"].size(), 1u);
  EXPECT_EQ(user["user_roles"][0]["status"], "pending_for_approval");
  EXPECT_EQ(user["user_roles"][0]["role"], "student");
  EXPECT_EQ(user["role"], "Student");
  // Waiting members know the academy's name, nothing more.
  EXPECT_EQ(user["academy"]["name"], "Gracie Lyon");
  // The pending member's view leaves out the join code.
  EXPECT_FALSE(user["academy"].contains("join_code"));

  // Members of any kind, owners included, cannot join again.
  EXPECT_EQ(f.post("/api/academies/join", f.owner, {{"code", code}}).status, 409);
  // A well-formed code that matches no academy gives 404.
  EXPECT_EQ(f.post("/api/academies/join", f.student, {{"code", "ZZZZZZZZ"}}).status, 404);
  const auto short_code = f.post("/api/academies/join", f.student, {{"code", "ABC"}});
  // "ABC" gives a 400 whose errors name the code field.
  EXPECT_EQ(short_code.status, 400);
  EXPECT_TRUE(short_code.json()["errors"].contains("code"));
}

// Failed joins reach 429 within twelve attempts. The loop stops at the first 429, and the lock
// then refuses even a valid code.
TEST_F(AcademiesTest, GuessingCodesIsLockedOut) {
  int status = 0;
  for (int i = 0; i < 12 && status != 429; ++i) {
    // Each attempt sends a different code, NOPE1000, NOPE1001 and so on, so every attempt is a new
    // miss.
    status = f.post("/api/academies/join", f.outsider, {{"code", "NOPE" + std::to_string(1000 + i)}}).status;
  }
  EXPECT_EQ(status, 429);
  // The lock holds even for a good code.
  const auto code = f.get(f.path(), f.owner).json()["data"]["join_code"].get<std::string>();
  EXPECT_EQ(f.post("/api/academies/join", f.outsider, {{"code", code}}).status, 429);
}

// Each case breaks one field of an otherwise valid draft body and expects a 400 whose errors name
// that field. Afterwards no draft exists for the outsider.
TEST_F(AcademiesTest, DraftValidationNamesEveryBadField) {
  const auto without = [](std::initializer_list<const char*> names) {
    auto b = AcademyFixture::draft_body();
    for (auto n : names) b.erase(n);
    return b;
  };
  const auto with = [](const char* name, json value) {
    auto b = AcademyFixture::draft_body();
    b[name] = std::move(value);
    return b;
  };
  // Builds n copies of the second address, with the first `primaries` of them marked primary. (2,
  // 0) gives two addresses and no primary.
  const auto addresses = [](std::size_t n, std::size_t primaries) {
    auto b = AcademyFixture::draft_body();
    auto one = b["addresses"][1];
    b["addresses"] = json::array();
    for (std::size_t i = 0; i < n; ++i) {
      one["is_primary"] = i < primaries;
      b["addresses"].push_back(one);
    }
    return b;
  };
  struct Case {
    const char* name;
    json body;
    const char* field;
  };
  const Case cases[] = {
      {"no name", without({"name"}), "name"},
      {"no size", without({"size"}), "size"},
      {"unknown size", with("size", "huge"), "size"},
      {"no link at all", without({"website"}), "website"},
      {"a link that is not http", with("instagram_url", "javascript:alert(1)"), "instagram_url"},
      {"a link without host", with("facebook_url", "https:///x"), "facebook_url"},
      {"bad e-mail", with("email", "contact@"), "email"},
      {"no address", without({"addresses"}), "addresses"},
      {"too many addresses", addresses(21, 1), "addresses"},
      {"no primary", addresses(2, 0), "addresses"},
      {"two primaries", addresses(2, 2), "addresses"},
      {"an address without place", [] {
         auto b = AcademyFixture::draft_body();
         // Errors on list items are keyed as addresses.<index>.<field>.
         b["addresses"][1].erase("place_id");
         return b;
       }(), "addresses.1.place_id"},
      {"latitude off the globe", [] {
         auto b = AcademyFixture::draft_body();
         b["addresses"][0]["latitude"] = 123;
         return b;
       }(), "addresses.0.latitude"},
      {"unknown time zone", with("time_zone", "Mars/Olympus"), "time_zone"},
      {"time zone outside the database", with("time_zone", "../../etc/passwd"), "time_zone"},
      {"sport ids not ids", with("sportIds", json::array({"judo"})), "sportIds"},
  };
  for (const auto& c : cases) {
    auto res = f.post("/api/academies/draft", f.outsider, c.body);
    EXPECT_EQ(res.status, 400) << c.name << ": " << res.body;
    // The errors body is read only on a 400, so an unexpected status is reported once instead of
    // also failing on a missing key.
    if (res.status == 400) {
      EXPECT_TRUE(res.json()["errors"].contains(c.field)) << c.name << ": " << res.body;
    }
  }
  // No refused draft left an academy row or an academy on the caller's profile.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM academies WHERE owner_id = ?", f.outsider_id), 0);
  EXPECT_TRUE(me(f.outsider)["academy_id"].is_null());

  // Instagram alone is enough, and a zone of this machine is kept.
  auto ok = without({"website"});
  // Dropping website and adding instagram_url shows that one link of either kind meets the link
  // requirement.
  ok["instagram_url"] = "https://instagram.com/gracielyon";
  // The 201 below needs America/Sao_Paulo to be in this machine's zone database.
  ok["time_zone"] = "America/Sao_Paulo";
  auto res = f.post("/api/academies/draft", f.outsider, ok);
  ASSERT_EQ(res.status, 201) << res.body;
  EXPECT_EQ(res.json()["data"]["time_zone"], "America/Sao_Paulo");
}

// Lists are limited to the caller's memberships. Join codes show to the professor but not the
// student, and a pending member sees no academy. Administrators page through every academy.
TEST_F(AcademiesTest, ListsAreTheCallersOwnAndAdministratorsPageThroughAll) {
  const auto other = f.approved_academy(f.outsider, "Alliance Nantes");
  auto mine = f.get("/api/academies", f.student).json()["data"];
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]["id"], f.academy);
  // Only managers see the code.
  EXPECT_TRUE(mine[0]["join_code"].is_null());
  EXPECT_FALSE(f.get("/api/academies", f.professor).json()["data"][0]["join_code"].is_null());
  EXPECT_EQ(f.get("/api/academies", f.pending).json()["data"], json::array());

  // With two academies and per_page=1, page 2 holds the academy created in this test, and
  // meta.total counts both.
  auto page = f.get("/api/academies?page=2&per_page=1", f.admin).json();
  EXPECT_EQ(page["meta"]["total"], 2);
  ASSERT_EQ(page["data"].size(), 1u);
  EXPECT_EQ(page["data"][0]["id"], other);
  EXPECT_EQ(page["data"][0]["addresses"].size(), 2u);
  // A call without a token gives 401.
  EXPECT_EQ(f.get("/api/academies", "").status, 401);
}

// The owner's join_code and is_draft are ignored, the camelCase enableCompetitionFiltering is
// accepted, and fields not sent keep their values.
TEST_F(AcademiesTest, OwnersChangeSettingsPartiallyAndNeverTheCode) {
  const auto before = f.get(f.path(), f.owner).json()["data"];
  auto res = f.put(f.path(), f.owner,
                   {{"description", "Open mat on Sundays"},
                    {"enableCompetitionFiltering", true},
                    {"show_pricing", false},
                    {"time_zone", "America/Sao_Paulo"},
                    {"join_code", "AAAAAAAA"},
                    {"is_draft", true},
                    {"platform_fee_percent", 0}});
  ASSERT_EQ(res.status, 200) << res.body;
  const auto after = res.json()["data"];
  EXPECT_EQ(after["description"], "Open mat on Sundays");
  EXPECT_EQ(after["enable_competition_filtering"], true);
  EXPECT_EQ(after["show_pricing"], false);
  EXPECT_EQ(after["time_zone"], "America/Sao_Paulo");
  EXPECT_EQ(after["name"], before["name"]);
  EXPECT_EQ(after["website"], before["website"]);
  EXPECT_EQ(after["join_code"], before["join_code"]);
  EXPECT_EQ(after["is_draft"], false);

  // Each of the three bad fields gets its own error. The name read afterwards is unchanged, so the
  // request wrote nothing.
  auto bad = f.put(f.path(), f.owner, {{"name", ""}, {"website", "ftp://files.example"}, {"show_team", "yes"}});
  EXPECT_EQ(bad.status, 400);
  for (auto field : {"name", "website", "show_team"}) EXPECT_TRUE(bad.json()["errors"].contains(field)) << field;
  EXPECT_EQ(f.get(f.path(), f.owner).json()["data"]["name"], "Gracie Lyon");

  // A link sent empty is cleared.
  EXPECT_TRUE(f.put(f.path(), f.owner, {{"website", ""}}).json()["data"]["website"].is_null());
}

// An academy an administrator creates is approved at once and owned by that administrator.
// Deletion hides the academy from everyone but keeps its rows.
TEST_F(AcademiesTest, AdministratorsCreateAndDelete) {
  auto res = f.post("/api/academies", f.admin, {{"name", "Platform Dojo"}, {"website", "https://dojo.example"}});
  ASSERT_EQ(res.status, 201) << res.body;
  const auto created = res.json()["data"];
  EXPECT_EQ(created["is_draft"], false);
  EXPECT_EQ(created["owner_id"], f.admin_id);
  // An owner who is not an administrator gets 403 on this endpoint.
  EXPECT_EQ(f.post("/api/academies", f.owner, {{"name", "Mine"}}).status, 403);

  EXPECT_EQ(f.del(f.path(), f.admin).status, 204);
  EXPECT_EQ(f.get(f.path(), f.owner).status, 404);
  // After deletion even the administrator gets 404.
  EXPECT_EQ(f.get(f.path(), f.admin).status, 404);
  EXPECT_EQ(f.get("/api/academies", f.owner).json()["data"], json::array());
  // The memberships vanish from the owner's roles, though the count below shows their rows remain.
  EXPECT_EQ(me(f.owner)["user_roles"], json::array());
  // Soft: the row and its members stay for history.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM academy_memberships WHERE academy_id = ?", f.academy), 4);
}

// Every caller against every academy endpoint: no token 401, outsiders and
// waiting members 404 (the academy is not revealed), roles without the right 403.
TEST_F(AcademiesTest, RightsTable) {
  const auto other = f.approved_academy(f.outsider, "Alliance Nantes");
  const auto base = f.path();
  const auto address = std::to_string(f.get(base + "/addresses", f.owner).json()["data"][1]["id"].get<std::int64_t>());
  // Makes a new address for each call, using the owner's token whoever the caller is, so every
  // DELETE has its own address to remove.
  const auto fresh_address = [&] {
    auto res = f.post(base + "/addresses", f.owner, {{"name", "Room"}, {"place_id", "MANUAL_1"}});
    return std::to_string(res.json()["data"]["id"].get<std::int64_t>());
  };
  const json new_address = {{"name", "Garage"}, {"place_id", "MANUAL_2"}};
  struct Caller {
    const char* name;
    std::string token;
  };
  const Caller callers[] = {{"owner", f.owner},       {"professor", f.professor}, {"student", f.student},
                            {"pending", f.pending},   {"outsider", f.outsider},   {"admin", f.admin},
                            {"no token", ""}};
  struct Case {
    const char* method;
    std::string path;  // "{fresh}" stands for an address made for the call
    json body;
    int expected[7];   // in the order of callers
  };
  const Case cases[] = {
      {"GET", base, {}, {200, 200, 200, 200, 404, 200, 401}},
      {"PUT", base, {{"description", "x"}}, {200, 403, 403, 404, 404, 200, 401}},
      {"DELETE", base, {}, {403, 403, 403, 404, 404, -1, 401}},
      {"GET", base + "/addresses", {}, {200, 200, 200, 404, 404, 200, 401}},
      {"POST", base + "/addresses", new_address, {201, 403, 403, 404, 404, 201, 401}},
      {"GET", base + "/addresses/" + address, {}, {200, 200, 200, 404, 404, 200, 401}},
      {"PUT", base + "/addresses/" + address, {{"name", "Annex 2"}}, {200, 403, 403, 404, 404, 200, 401}},
      {"DELETE", base + "/addresses/{fresh}", {}, {204, 403, 403, 404, 404, 204, 401}},
      // Another academy's records, through this academy's path or its own.
      {"GET", "/api/academies/" + std::to_string(other), {}, {404, 404, 404, 404, 200, 200, 401}},
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < std::size(callers); ++i) {
      // -1 skips the pair. The administrator's DELETE of the academy would remove the academy the
      // later cases use.
      if (c.expected[i] < 0) continue;
      auto path = c.path;
      // Replaces the 7-character "{fresh}" with a newly made address id.
      if (auto at = path.find("{fresh}"); at != std::string::npos) path.replace(at, 7, fresh_address());
      const auto& token = callers[i].token;
      HttpResponse res;
      if (std::string(c.method) == "GET") res = f.get(path, token);
      else if (std::string(c.method) == "POST") res = f.post(path, token, c.body);
      else if (std::string(c.method) == "PUT") res = f.put(path, token, c.body);
      else res = f.del(path, token);
      EXPECT_EQ(res.status, c.expected[i]) << c.method << " " << c.path << " as " << callers[i].name << ": " << res.body;
    }
  }
  // Records of another academy are not found through this academy's path.
  const auto foreign = f.get("/api/academies/" + std::to_string(other) + "/addresses", f.outsider).json()["data"][0]["id"];
  const auto through_mine = base + "/addresses/" + std::to_string(foreign.get<std::int64_t>());
  // The owner's rights do not reach another academy's address: read, change and delete all give
  // 404.
  EXPECT_EQ(f.get(through_mine, f.owner).status, 404);
  EXPECT_EQ(f.put(through_mine, f.owner, {{"name", "Stolen"}}).status, 404);
  EXPECT_EQ(f.del(through_mine, f.owner).status, 404);
  // Waiting members read the name only.
  const auto name_only = f.get(base, f.pending).json()["data"];
  EXPECT_EQ(name_only["name"], "Gracie Lyon");
  EXPECT_FALSE(name_only.contains("addresses"));
}

}  // namespace
}  // namespace matwise::test
