/*
 * Tests the academy invitation endpoints against a TestServer with an AcademyFixture. It covers
 * creation, the mailed link and its token, acceptance, permissions by caller role, listing with
 * status filters, revoke, resend, delete, expiry, and joining by code with an open invitation.
 * Fixture helpers read sent mail from the data directory's mail folder, cut the token out of the
 * link, and read membership rows straight from the database. The tests thus check what was stored
 * and sent, not only the HTTP answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../academies/academy_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class InvitationsTest : public ::testing::Test {
 protected:
  TestServer server;
  AcademyFixture f{server};

  std::string base() const { return f.path() + "/invitations"; }
  HttpResponse invite(const std::string& email, const std::string& role = "Professor") {
    // Posts as the fixture's owner.
    return f.post(base(), f.owner, {{"email", email}, {"role", role}});
  }
  // The newest mail to that address, as sent (sent mails leave no text in the outbox).
  std::string last_mail(const std::string& to) {
    // Waits for sending to finish, then reads every file in the mail folder sorted by name and
    // keeps the last one addressed to the recipient. EXPECT_FALSE is used because ASSERT macros
    // cannot return a value.
    server.wait_for_mail();
    std::vector<std::filesystem::path> files;
    const auto dir = server.settings().data_dir / "mail";
    if (std::filesystem::exists(dir)) {
      for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::string found;
    for (const auto& file : files) {
      std::stringstream text;
      text << std::ifstream(file).rdbuf();
      if (text.str().find("To: " + to + "\r\n") != std::string::npos) found = text.str();
    }
    EXPECT_FALSE(found.empty()) << "no mail to " << to;
    return found;
  }
  static std::string token_in(const std::string& text) {
    // Returns the text after the link up to CR, LF, a space or the end, or "" when there is no
    // link. For example, ".../accept-invitation?token=abc\r\n" gives "abc".
    const auto at = text.find("/accept-invitation?token=");
    if (at == std::string::npos) return {};
    const auto start = at + std::string("/accept-invitation?token=").size();
    return text.substr(start, text.find_first_of("\r\n ", start) - start);
  }
  json membership(std::int64_t user_id) {
    // Yields JSON null when the user has no membership in the fixture academy.
    auto row = server.db().query_one("SELECT role, status FROM academy_memberships WHERE academy_id = ? AND user_id = ?",
                                     {f.academy, user_id});
    if (!row) return nullptr;
    return {{"role", row->text("role")}, {"status", row->text("status")}};
  }
};

TEST_F(InvitationsTest, AnInvitedProfessorAcceptsAndBecomesAMember) {
  const auto newcomer = f.api.create_user("coach@example.org");
  // Setting the invitee's language checks that the mail follows the account holder's language.
  server.db().execute("UPDATE users SET lang = 'de' WHERE id = ?", {newcomer});
  // The stored address comes back trimmed and lower-cased.
  auto res = invite("  Coach@Example.ORG ");
  ASSERT_EQ(res.status, 201) << res.body;
  const auto inv = res.json()["data"];
  EXPECT_EQ(inv["email"], "coach@example.org");
  EXPECT_EQ(inv["role"], "Professor");
  EXPECT_EQ(inv["status"], "pending");
  EXPECT_EQ(inv["academy_id"], f.academy);
  EXPECT_EQ(inv["invited_by"], f.owner_id);
  EXPECT_FALSE(inv.contains("token"));

  // In the invitee's language, with a link whose token the database does not hold.
  const auto mail = last_mail("coach@example.org");
  EXPECT_NE(mail.find("Gracie Lyon"), std::string::npos) << mail;
  // German wording for the Professor role, since the invitee's language is de.
  EXPECT_NE(mail.find("als Trainer"), std::string::npos) << mail;
  const auto token = token_in(mail);
  ASSERT_FALSE(token.empty());
  // Looking up the raw token as a token_hash finds no row.
  EXPECT_FALSE(server.db().query_one("SELECT id FROM invitations WHERE token_hash = ?", {token}));

  // Someone else holding the link cannot take it.
  EXPECT_EQ(f.post("/api/invitations/accept", f.outsider, {{"token", token}}).status, 403);
  EXPECT_EQ(f.post("/api/invitations/accept", "", {{"token", token}}).status, 401);
  EXPECT_EQ(f.post("/api/invitations/accept", f.outsider, {{"token", "nope"}}).status, 404);

  const auto coach = f.api.session("coach@example.org")["access_token"].get<std::string>();
  res = f.post("/api/invitations/accept", coach, {{"token", token}});
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["status"], "accepted");
  // The role is stored in lower case and the membership is validated at once.
  EXPECT_EQ(membership(newcomer), (json{{"role", "professor"}, {"status", "validated"}}));
  EXPECT_EQ(f.get(f.path(), coach).status, 200);
  // A link already accepted answers 409.
  EXPECT_EQ(f.post("/api/invitations/accept", coach, {{"token", token}}).status, 409);
}

TEST_F(InvitationsTest, WithoutAnAccountTheMailIsInTheInvitersLanguage) {
  // The invitee has no account, so the inviter's language, Italian, is used; the link is built on
  // web_app_url.
  server.db().execute("UPDATE users SET lang = 'it' WHERE id = ?", {f.owner_id});
  ASSERT_EQ(invite("new.face@example.org", "Owner").status, 201);
  const auto mail = last_mail("new.face@example.org");
  EXPECT_NE(mail.find("come comproprietario"), std::string::npos) << mail;
  EXPECT_NE(mail.find(server.settings().web_app_url + "/accept-invitation?token="), std::string::npos);
}

TEST_F(InvitationsTest, ABodyThatIsNotAnInvitationIsRefused) {
  const struct {
    const char* what;
    json body;
    const char* field;
  } cases[] = {
      {"no e-mail", {{"role", "Professor"}}, "email"},
      {"not an e-mail", {{"email", "coach"}, {"role", "Professor"}}, "email"},
      {"students join by code", {{"email", "a@example.org"}, {"role", "Student"}}, "role"},
      {"no role", {{"email", "a@example.org"}}, "role"},
  };
  // Each bad body gives 400, with an "errors" entry for the offending field.
  for (const auto& c : cases) {
    auto res = f.post(base(), f.owner, c.body);
    EXPECT_EQ(res.status, 400) << c.what;
    EXPECT_TRUE(res.json()["errors"].contains(c.field)) << c.what << ": " << res.body;
  }
  // Roles are read without regard to case.
  EXPECT_EQ(invite("a@example.org", "professor").status, 201);
  // One open invitation per address; members are not invited to what they hold.
  EXPECT_EQ(invite("A@example.org").status, 409);
  // This address and the next belong to fixture members who already hold the role.
  EXPECT_EQ(invite("professor@example.org").status, 409);
  EXPECT_EQ(invite("owner@example.org").status, 409);
  EXPECT_EQ(invite("student@example.org").status, 201);  // a student may be made professor
}

TEST_F(InvitationsTest, OwnersManageInvitationsAndOnlyTheMainOwnerInvitesCoOwners) {
  const auto co_owner = f.api.create_user("co@example.org");
  f.add_member(f.academy, co_owner, "owner");
  const auto co = f.api.session("co@example.org")["access_token"].get<std::string>();
  const struct {
    const char* who;
    std::string token;
    int professor, owner;
  } callers[] = {
      {"main owner", f.owner, 201, 201}, {"co-owner", co, 201, 403},      {"admin", f.admin, 201, 201},
      {"professor", f.professor, 403, 403}, {"student", f.student, 403, 403}, {"outsider", f.outsider, 404, 404},
      {"no token", "", 401, 401},
  };
  // n makes each caller's addresses unique, so no 409 for a duplicate mixes with the permission
  // answers.
  int n = 0;
  for (const auto& c : callers) {
    ++n;
    const auto as = [&](const std::string& email, const std::string& role) {
      return f.post(base(), c.token, {{"email", email}, {"role", role}}).status;
    };
    EXPECT_EQ(as("p" + std::to_string(n) + "@example.org", "Professor"), c.professor) << c.who;
    EXPECT_EQ(as("o" + std::to_string(n) + "@example.org", "Owner"), c.owner) << c.who;
    // Callers allowed to invite professors get 200 on the list; the others get the same status as
    // their invite.
    EXPECT_EQ(f.get(base(), c.token).status, c.professor == 201 ? 200 : c.professor) << c.who;
  }
  // Another academy's invitation is not there for this one.
  const auto other = f.approved_academy(f.outsider, "Checkmat Porto");
  auto res = f.post("/api/academies/" + std::to_string(other) + "/invitations", f.outsider,
                    {{"email", "x@example.org"}, {"role", "Professor"}});
  ASSERT_EQ(res.status, 201);
  const auto foreign = res.json()["data"]["id"].get<std::int64_t>();
  // The other academy's invitation id is looked up under this academy's path, and GET and DELETE
  // both give 404.
  EXPECT_EQ(f.get(base() + "/" + std::to_string(foreign), f.owner).status, 404);
  EXPECT_EQ(f.del(base() + "/" + std::to_string(foreign), f.owner).status, 404);
}

TEST_F(InvitationsTest, ListFilterRevokeResendAndDelete) {
  const auto first = invite("one@example.org").json()["data"]["id"].get<std::int64_t>();
  const auto second = invite("two@example.org").json()["data"]["id"].get<std::int64_t>();
  const auto third = invite("three@example.org").json()["data"]["id"].get<std::int64_t>();
  // Its time ran out: read as expired before anything marked it.
  server.db().execute("UPDATE invitations SET expires_at = '2020-01-01T00:00:00.000Z' WHERE id = ?", {third});
  EXPECT_EQ(f.get(base() + "/" + std::to_string(third), f.owner).json()["data"]["status"], "expired");

  auto res = f.put(base() + "/" + std::to_string(first), f.owner, {{"status", "revoked"}});
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["status"], "revoked");
  // A revoked invitation can no longer be edited.
  EXPECT_EQ(f.put(base() + "/" + std::to_string(first), f.owner, {{"role", "Owner"}}).status, 409);

  const auto ids = [&](const std::string& query) {
    std::vector<std::int64_t> out;
    const auto body = f.get(base() + query, f.owner).json();
    for (const auto& i : body["data"]) out.push_back(i["id"]);
    return out;
  };
  // The unfiltered list is newest first: third, second, first.
  EXPECT_EQ(ids(""), (std::vector<std::int64_t>{third, second, first}));
  EXPECT_EQ(ids("?status=pending"), (std::vector<std::int64_t>{second}));
  EXPECT_EQ(ids("?status=revoked"), (std::vector<std::int64_t>{first}));
  EXPECT_EQ(ids("?status=expired"), (std::vector<std::int64_t>{third}));
  // A status outside the known ones is refused with 400.
  EXPECT_EQ(f.get(base() + "?status=maybe", f.owner).status, 400);

  // Sent anew: a new link, and the old one no longer works.
  const auto old_token = token_in(last_mail("two@example.org"));
  // Resending while changing the role mails a new token and leaves the earlier one unusable (404
  // below).
  res = f.put(base() + "/" + std::to_string(second), f.owner, {{"resend", true}, {"role", "Owner"}});
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["role"], "Owner");
  const auto new_token = token_in(last_mail("two@example.org"));
  EXPECT_NE(new_token, old_token);
  f.api.create_user("two@example.org");
  const auto two = f.api.session("two@example.org")["access_token"].get<std::string>();
  EXPECT_EQ(f.post("/api/invitations/accept", two, {{"token", old_token}}).status, 404);
  // An expired one sent anew is open again.
  EXPECT_EQ(f.put(base() + "/" + std::to_string(third), f.owner, {{"resend", true}}).json()["data"]["status"],
            "pending");

  // After delete, both the invitation and its current link are gone (404).
  EXPECT_EQ(f.del(base() + "/" + std::to_string(second), f.owner).status, 204);
  EXPECT_EQ(f.get(base() + "/" + std::to_string(second), f.owner).status, 404);
  EXPECT_EQ(f.post("/api/invitations/accept", two, {{"token", new_token}}).status, 404);
}

TEST_F(InvitationsTest, ExpiredLinksAndJoiningByCodeWhenInvited) {
  invite("late@example.org");
  const auto token = token_in(last_mail("late@example.org"));
  // An expired link answers 410 and creates no membership.
  server.db().execute("UPDATE invitations SET expires_at = '2020-01-01T00:00:00.000Z' WHERE email = ?",
                      {std::string("late@example.org")});
  const auto late_id = f.api.create_user("late@example.org");
  const auto late = f.api.session("late@example.org")["access_token"].get<std::string>();
  EXPECT_EQ(f.post("/api/invitations/accept", late, {{"token", token}}).status, 410);
  EXPECT_EQ(membership(late_id), nullptr);

  // Someone with an open invitation who joins with the code gets the invited role at once.
  const auto early_id = f.api.create_user("early@example.org");
  invite("early@example.org");
  const auto early = f.api.session("early@example.org")["access_token"].get<std::string>();
  // The join code is read from the academy as its owner sees it.
  const auto code = f.get(f.path(), f.owner).json()["data"]["join_code"].get<std::string>();
  // Joining by code with an open invitation gives the invited role, validated at once, and marks
  // that invitation accepted.
  EXPECT_EQ(f.post("/api/academies/join", early, {{"code", code}}).status, 200);
  EXPECT_EQ(membership(early_id), (json{{"role", "professor"}, {"status", "validated"}}));
  EXPECT_EQ(f.get(base() + "?status=accepted", f.owner).json()["data"].size(), 1u);
}

}  // namespace
}  // namespace matwise::test
