/*
 * Checks reads and deletions of user records over the HTTP API. The first test sends GET
 * /api/users/{id} from seven callers to four targets and checks who gets 200 or 404, and who sees
 * the contact fields. The second test covers administrator listing, paging and search. It then
 * runs the delete rules and checks the tombstone row the delete leaves in the database. The
 * MemberFixture supplies every token and id used.
 */
#include <gtest/gtest.h>

#include "../members/member_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class UserReadsTest : public ::testing::Test {
 protected:
  TestServer server;
  // Declared after server because members are built in declaration order, and the fixture is built
  // on that server.
  MemberFixture f{server};

  static std::string user(std::int64_t id) { return "/api/users/" + std::to_string(id); }
};

TEST_F(UserReadsTest, AProfileIsForFellowMembersAndContactFieldsForManagers) {
  struct Case {
    const char* who;
    std::int64_t target;
    int status;
    bool contact;
  };
  // target indexes the targets array below: 0 Élodie, 1 Zoé, 2 Léo, 3 the other academy's member.
  const Case cases[] = {
      {"student", 0, 200, false},   // Élodie, a fellow member
      {"owner", 0, 200, true},      // her academy's owner
      {"admin", 0, 200, true},      // an administrator
      {"self", 0, 200, true},       // herself
      {"professor", 0, 200, true},  // the teaching team reads its members' contact fields
      {"outsider", 0, 404, false},  // nobody she shares an academy with
      {"pending", 0, 404, false},   // a join request is no membership yet
      {"student", 1, 404, false},   // Zoé, waiting for approval, is not shown to members
      {"owner", 1, 200, true},
      {"student", 2, 200, false},   // Léo, managed by the academy
      {"owner", 3, 404, false},     // a member of another academy
  };
  const auto elodie_token = [&] {
    // Élodie gets the student account's password hash so that session() can log her in; the "self"
    // case needs her own token.
    server.db().execute("UPDATE users SET password_hash = (SELECT password_hash FROM users WHERE id = ?) WHERE id = ?",
                        {f.student_id, f.elodie});
    return f.api.session("elodie@example.org")["access_token"].get<std::string>();
  }();
  const std::map<std::string, std::string> tokens = {
      {"student", f.student}, {"owner", f.owner},       {"admin", f.admin},      {"self", elodie_token},
      {"professor", f.professor}, {"outsider", f.outsider}, {"pending", f.pending}};
  const std::int64_t targets[] = {f.elodie, f.zoe, f.leo, f.stranger_id};
  for (const auto& c : cases) {
    const auto res = f.get(user(targets[c.target]), tokens.at(c.who));
    ASSERT_EQ(res.status, c.status) << c.who << " -> " << c.target << ": " << res.body;
    // Only a 200 carries a body whose fields can be checked.
    if (res.status != 200) continue;
    const auto u = res.json()["data"];
    EXPECT_EQ(u["birthday"].is_null(), !c.contact) << c.who << " -> " << c.target;
    // Email is checked only for Élodie's record.
    if (c.target == 0) EXPECT_EQ(u["email"].is_null(), !c.contact) << c.who;
  }
  // An empty token is refused as unauthenticated (401), and an id that does not exist is 404 even
  // for an administrator.
  EXPECT_EQ(f.get(user(f.elodie), "").status, 401);
  EXPECT_EQ(f.get(user(999999), f.admin).status, 404);
}

TEST_F(UserReadsTest, AdministratorsListAndDeleteAccounts) {
  EXPECT_EQ(f.get("/api/users", f.owner).status, 403);
  // With 14 users, page 2 of size 5 holds rows 6 to 10, so five rows come back.
  auto res = f.get("/api/users?page=2&limit=5", f.admin);
  ASSERT_EQ(res.status, 200) << res.body;
  const auto total = res.json()["meta"]["total"].get<std::int64_t>();
  EXPECT_EQ(total, 14);
  EXPECT_EQ(res.json()["meta"]["page"], 2);
  EXPECT_EQ(res.json()["data"].size(), 5u);
  EXPECT_EQ(f.get("/api/users?q=elodie", f.admin).json()["data"][0]["id"], f.elodie);

  EXPECT_EQ(f.del(user(f.elodie), f.owner).status, 403);
  // The owner of an academy cannot be deleted; the error code names why.
  EXPECT_EQ(f.del(user(f.owner_id), f.admin).json()["error"]["code"], "owns_academy");
  // An administrator deleting their own account gets 409.
  EXPECT_EQ(f.del(user(f.admin_id), f.admin).status, 409);
  ASSERT_EQ(f.del(user(f.elodie), f.admin).status, 204);
  // A second delete of the same account is 404, not 204.
  EXPECT_EQ(f.del(user(f.elodie), f.admin).status, 404);
  EXPECT_EQ(f.get(user(f.elodie), f.admin).status, 404);
  EXPECT_EQ(f.get("/api/users", f.admin).json()["meta"]["total"], total - 1);
  // The tombstone keeps its id for history, nothing personal, and frees the address.
  const auto row = server.db().query_one("SELECT email, first_name, deleted_at FROM users WHERE id = ?", {f.elodie});
  EXPECT_TRUE(row->is_null("email"));
  EXPECT_EQ(row->text("first_name"), "");
  EXPECT_FALSE(row->is_null("deleted_at"));
  EXPECT_FALSE(f.status_of(f.elodie));
  // The freed address can be registered again as a new account.
  EXPECT_EQ(f.api.create_user("elodie@example.org") > 0, true);
}

}  // namespace
}  // namespace matwise::test
