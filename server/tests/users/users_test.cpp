/*
 * Tests PATCH /api/users/{id} and GET /api/users/me against a fresh server. SetUp creates Ana, Ben
 * and an administrator, and opens a session for Ana. Ana's PATCH changes only profile fields and
 * leaves the account fields as they were. A field sent empty is cleared and one left out is kept.
 * Only an administrator may patch another user, and each invalid field is named in a 400 while
 * nothing is stored. A unit table then checks derived_role against memberships.
 */
#include <gtest/gtest.h>

#include "support/accounts.hpp"
#include "users/rules.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class UsersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ana = api.create_user("ana@example.org");
    ben = api.create_user("ben@example.org");
    api.create_user("root@example.org", /*is_admin=*/true);
    ana_token = api.session("ana@example.org")["access_token"];
  }

  std::string path(std::int64_t id) const { return "/api/users/" + std::to_string(id); }

  TestServer server;
  AccountClient api{server};
  std::int64_t ana = 0, ben = 0;
  std::string ana_token;
};

TEST_F(UsersTest, OwnProfileUpdateChangesProfileFieldsOnly) {
  // Profile fields and account fields go in one body; only the profile ones may take effect.
  auto res = api.patch(path(ana), ana_token,
                       {{"firstName", "Ana Luísa"}, {"lastName", "Costa"}, {"phoneNumber", "+351 912 345 678"},
                        {"birthday", "1990-02-28T00:00:00.000Z"}, {"country", "Portugal"}, {"gender", "female"},
                        {"beltColor", "Purple"}, {"weightCategory", "light"},
                        // account fields are not this endpoint's to change
                        {"is_admin", true}, {"role", "Admin"}, {"status", "pending"}, {"email", "x@example.org"},
                        {"password", "Another-pass-1"}});
  ASSERT_EQ(res.status, 200) << res.body;
  const auto user = res.json()["data"];
  EXPECT_EQ(user["firstName"], "Ana Luísa");
  // A birthday sent as a midnight instant is stored and returned as the bare day.
  EXPECT_EQ(user["birthday"], "1990-02-28");
  EXPECT_EQ(user["beltColor"], "Purple");
  EXPECT_EQ(user["is_admin"], false);
  EXPECT_EQ(user["role"], "Student");
  EXPECT_EQ(user["status"], "verified");
  EXPECT_EQ(user["email"], "ana@example.org");
  // The password in the body was ignored, so logging in with it fails.
  EXPECT_EQ(api.login("ana@example.org", "Another-pass-1").status, 401);

  // A field sent empty is cleared; one left out is kept.
  auto cleared = api.patch(path(ana), ana_token, {{"phoneNumber", ""}});
  EXPECT_TRUE(cleared.json()["data"]["phoneNumber"].is_null());
  EXPECT_EQ(cleared.json()["data"]["country"], "Portugal");
}

TEST_F(UsersTest, AnotherUsersRecordIsForAdministratorsOnly) {
  auto refused = api.patch(path(ben), ana_token, {{"firstName", "Hacked"}});
  EXPECT_EQ(refused.status, 403);
  auto admin = api.session("root@example.org")["access_token"];
  auto allowed = api.patch(path(ben), admin, {{"firstName", "Benoît"}});
  ASSERT_EQ(allowed.status, 200) << allowed.body;
  EXPECT_EQ(allowed.json()["data"]["firstName"], "Benoît");
  EXPECT_EQ(api.patch(path(9999), admin, {{"firstName", "Nobody"}}).status, 404);
  // A raw request with no session token is refused with 401 before any permission check.
  EXPECT_EQ(api.http().request("PATCH", path(ana), R"({"firstName":"x"})", {{"Content-Type", "application/json"}}).status,
            401);
}

TEST_F(UsersTest, InvalidProfileFieldsAreNamedAndNothingChanges) {
  // Each body carries exactly one bad field: an empty first name, 30 February, an unknown gender,
  // a 101-character country, and a number where a belt colour string is expected.
  const std::pair<const char*, json> cases[] = {
      {"firstName", {{"firstName", ""}}},
      {"birthday", {{"birthday", "1990-02-30"}}},
      {"gender", {{"gender", "x"}}},
      {"country", {{"country", std::string(101, 'a')}}},
      {"beltColor", {{"beltColor", 7}}},
  };
  for (const auto& [field, body] : cases) {
    auto res = api.patch(path(ana), ana_token, body);
    EXPECT_EQ(res.status, 400) << field;
    EXPECT_TRUE(res.json()["errors"].contains(field)) << res.body;
  }
  // The first name still holds its initial value, so none of the refused requests wrote anything.
  EXPECT_EQ(api.get("/api/users/me", ana_token).json()["data"]["firstName"], "Ana");
}

TEST_F(UsersTest, MeDerivesTheAdministratorRole) {
  auto admin = api.session("root@example.org")["access_token"];
  const auto me = api.get("/api/users/me", admin).json()["data"];
  EXPECT_EQ(me["is_admin"], true);
  EXPECT_EQ(me["role"], "Admin");
}

}  // namespace
}  // namespace matwise::test

namespace matwise::users {
namespace {

TEST(UserRulesTest, DerivedRole) {
  // Builds a membership in the given academy with the given role and status; the other fields are
  // fixed.
  const auto m = [](std::int64_t academy, const char* role, const char* status) {
    return academies::Membership{0, academy, 1, role, status, "", ""};
  };
  struct Case {
    const char* name;
    bool is_admin;
    std::optional<std::int64_t> home;
    std::vector<academies::Membership> memberships;
    const char* expected;
  };
  // The admin flag wins outright. Otherwise Owner or Professor comes only from a validated
  // membership in the home academy. A pending membership, a role held elsewhere, or no home
  // academy gives Student.
  const Case cases[] = {
      {"administrator whatever the memberships", true, 1, {m(1, "student", "validated")}, "Admin"},
      {"owner of the home academy", false, 1, {m(2, "student", "validated"), m(1, "owner", "validated")}, "Owner"},
      {"professor of the home academy", false, 2, {m(1, "owner", "validated"), m(2, "professor", "validated")},
       "Professor"},
      {"owner elsewhere only", false, 2, {m(1, "owner", "validated"), m(2, "student", "validated")}, "Student"},
      {"pending in the home academy", false, 1, {m(1, "professor", "pending_for_approval")}, "Student"},
      {"no home academy", false, std::nullopt, {m(1, "owner", "validated")}, "Student"},
  };
  for (const auto& c : cases) EXPECT_EQ(derived_role(c.is_admin, c.home, c.memberships), c.expected) << c.name;
}

}  // namespace
}  // namespace matwise::users
