/*
 * Drives the academy members HTTP API end to end against a TestServer, using the people
 * MemberFixture seeds: list filters, ordering and paging, what each role may see, member actions
 * and their refusal codes, owner hand-over, managed accounts without a login, photo uploads,
 * account transfer by mail, sign-up and the inactive list. gtest builds a new MembersTest for each
 * test, and with it a new TestServer and MemberFixture. Several tests read or write tables
 * directly through server.db() to check or set state the API does not expose. Within a test the
 * steps run in order, and later checks depend on the changes earlier ones made.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "member_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class MembersTest : public ::testing::Test {
 protected:
  // Declared before f because members are built in declaration order, and MemberFixture's
  // constructor takes this server by reference.
  TestServer server;
  MemberFixture f{server};

  // The first names of a list answer, in order.
  static std::vector<std::string> names(const json& body) {
    std::vector<std::string> out;
    // Each firstName converts implicitly to std::string, so a non-string value would throw rather
    // than compare unequal.
    for (const auto& m : body["data"]) out.push_back(m["firstName"]);
    return out;
  }
  // Appends the raw query string to the members path. A non-200 answer records a failure naming
  // the query and body, and returns an empty object instead of parsing the error body, so the
  // caller's own checks also fail.
  json list(const std::string& query, const std::string& token) {
    auto res = f.get(f.members() + "?" + query, token);
    EXPECT_EQ(res.status, 200) << query << ": " << res.body;
    return res.status == 200 ? res.json() : json::object();
  }
};

TEST_F(MembersTest, FiltersOrderAndPagesInTheDatabase) {
  // total is meta.total, the count of all matches before paging, which is why a page can hold
  // fewer names than total.
  struct Case {
    std::string query;
    std::vector<std::string> names;
    std::int64_t total;
  };
  // Each case is independent, since listing changes nothing. The reversed birthYearRange gives the
  // same answer as the ordered one. With three males sorted by last name, limit=2&page=2 leaves
  // only the third while total stays 3, and per_page=2 acts like limit=2.
  const std::vector<Case> cases = {
      // Search ignores case and accents, and covers the address.
      {"q=elodie", {"Élodie"}, 1},
      {"q=M%C3%9CLLER", {"Élodie"}, 1},
      {"q=marc%40example", {"Marc"}, 1},
      {"q=%25", {}, 0},
      {"gender=female&orderBy=firstName", {"Élodie", "Zoé"}, 2},
      {"grades=Blue,Black", {"Bruno", "Élodie"}, 2},
      {"status=blocked", {"Bruno"}, 1},
      {"status=validated,owner_managed&gender=male", {"Léo", "Marc"}, 2},
      {"birthYearRange=2010-2016", {"Léo", "Marc"}, 2},
      {"birthYearRange=2016-2010", {"Léo", "Marc"}, 2},
      {"role=Professor", {"Ana"}, 1},
      {"gender=male&orderBy=birthday", {"Bruno", "Marc", "Léo"}, 3},
      {"gender=male&orderBy=birthday&orderDir=desc", {"Léo", "Marc", "Bruno"}, 3},
      // Unknown belts stay last either way.
      {"gender=male&orderBy=grade", {"Marc", "Bruno", "Léo"}, 3},
      {"gender=male&orderBy=grade&orderDir=DESC", {"Bruno", "Marc", "Léo"}, 3},
      {"gender=male&orderBy=lastName", {"Marc", "Léo", "Bruno"}, 3},
      {"gender=male&orderBy=lastName&limit=2&page=2", {"Bruno"}, 3},
      {"gender=male&orderBy=lastName&per_page=2", {"Marc", "Léo"}, 3},
  };
  // The owner token sees every status, so these counts include blocked, pending and managed
  // people. The query goes into each failure message to name the case that broke.
  for (const auto& c : cases) {
    const auto body = list(c.query, f.owner);
    EXPECT_EQ(names(body), c.names) << c.query;
    EXPECT_EQ(body["meta"]["total"], c.total) << c.query;
  }
  // An empty query shows the defaults: first page, 100 per page.
  const auto everyone = list("", f.owner);
  // Owner, professor, student, pending, the five people and the co-owner.
  EXPECT_EQ(everyone["meta"]["total"], 10);
  EXPECT_EQ(everyone["meta"]["page"], 1);
  EXPECT_EQ(everyone["meta"]["per_page"], 100);
  // A limit above the cap is clamped to 1000, not refused, unlike limit=0 below, which is a 400.
  EXPECT_EQ(list("limit=5000", f.owner)["meta"]["per_page"], 1000);

  // Each malformed value must be refused with 400 rather than ignored: a zero limit, a non-numeric
  // or negative page, an unknown sort field or direction, a single year or two-digit years, and
  // unknown status, gender or role values.
  for (const auto* bad : {"limit=0", "page=x", "page=-1", "orderBy=age", "orderDir=up", "birthYearRange=1990",
                          "birthYearRange=90-95", "status=gone", "gender=x", "role=king"}) {
    EXPECT_EQ(f.get(f.members() + "?" + bad, f.owner).status, 400) << bad;
  }
}

TEST_F(MembersTest, AMemberRowCarriesTheUserRecordAndTheAcademyEntry) {
  const auto body = list("q=elodie", f.owner);
  // ASSERT stops the test before indexing an empty array.
  ASSERT_EQ(body["data"].size(), 1u);
  const auto m = body["data"][0];
  EXPECT_EQ(m["id"], f.elodie);
  EXPECT_EQ(m["lastName"], "Müller");
  EXPECT_EQ(m["email"], "elodie@example.org");
  EXPECT_EQ(m["birthday"], "1990-05-01");
  EXPECT_EQ(m["gender"], "female");
  EXPECT_EQ(m["beltColor"], "Blue");
  // The list capitalises the role ("Student"), while action answers and role_of use the lowercase
  // membership value.
  EXPECT_EQ(m["role"], "Student");
  // A member with no subscription and no photo still carries both keys, as false and as null.
  EXPECT_EQ(m["hasActiveSubscription"], false);
  EXPECT_TRUE(m["profilePictureUrl"].is_null());
  // user_roles holds only this academy's entry, with the membership status.
  ASSERT_EQ(m["user_roles"].size(), 1u);
  EXPECT_EQ(m["user_roles"][0]["academy_id"], f.academy);
  EXPECT_EQ(m["user_roles"][0]["status"], "validated");
  // The stored hash must not appear in a list row.
  EXPECT_FALSE(m.contains("password_hash"));
}

TEST_F(MembersTest, StudentsSeeValidatedMembersWithoutContactFields) {
  // Hidden rows are left out of the count too.
  const auto body = list("", f.student);
  // Six of the owner's ten rows: the owner, co-owner, professor, student and the two validated
  // people. The blocked, pending and managed rows and the pending member are not counted.
  EXPECT_EQ(body["meta"]["total"], 6);
  for (const auto& m : body["data"]) {
    EXPECT_EQ(m["user_roles"][0]["status"], "validated") << m.dump();
    // The caller's own row keeps its contact fields.
    if (m["id"] == f.student_id) {
      EXPECT_EQ(m["email"], "student@example.org");
      continue;
    }
    // Other rows keep these keys but null them for a student.
    for (const char* field : {"email", "phoneNumber", "birthday", "condition"}) {
      EXPECT_TRUE(m[field].is_null()) << field << " of " << m["id"];
    }
  }
  // Asking outright for the hidden statuses still yields nothing, so a filter cannot reveal a row
  // the caller may not see.
  EXPECT_EQ(list("status=blocked,owner_managed,pending_for_approval", f.student)["meta"]["total"], 0);
  // Filters still work on what they do not see.
  EXPECT_EQ(names(list("birthYearRange=1990-1990", f.student)), std::vector<std::string>{"Élodie"});

  // Professors also see the managed members, and their contact fields.
  const auto taught = list("gender=male", f.professor);
  // The managed member shows up for a professor but the blocked one does not, so professors see
  // managed rows but not blocked ones.
  EXPECT_EQ(names(taught), (std::vector<std::string>{"Léo", "Marc"}));
  // Index 1 is the second male in the answer's order, which the check above has already pinned.
  EXPECT_FALSE(taught["data"][1]["email"].is_null());

  // An administrator with no membership sees all ten, like the owner.
  EXPECT_EQ(list("", f.admin)["meta"]["total"], 10);
  // A pending member and an outsider both get 404, the same answer as the unknown academy id
  // below.
  EXPECT_EQ(f.get(f.members(), f.pending).status, 404);
  EXPECT_EQ(f.get(f.members(), f.outsider).status, 404);
  // No token at all is 401 rather than 404.
  EXPECT_EQ(f.get(f.members(), "").status, 401);
  EXPECT_EQ(f.get("/api/academies/999999/users", f.owner).status, 404);
}

TEST_F(MembersTest, RightsOfMemberActions) {
  // The administrator gets a student membership here so that the later step refusing to exclude
  // him reaches that rule.
  f.add_member(f.academy, f.admin_id, "student");
  struct Step {
    std::string who;
    std::string method;
    std::string path;
    json body;
    int status;
    // An empty code means only the status is checked.
    std::string code;
  };
  // Builds the member path, with "/action" appended only when an action is given.
  const auto m = [&](std::int64_t id, const std::string& action = "") {
    return f.member(id) + (action.empty() ? "" : "/" + action);
  };
  const auto owners = f.path() + "/owners";
  // The steps share one state and run in order. Refused attempts on the pending member come before
  // the owner validates him. The student is blocked, validated, promoted and demoted in turn,
  // ending as a validated student, which the checks after the loop confirm.
  const std::vector<Step> steps = {
      {"professor", "PUT", m(f.pending_id, "validate"), nullptr, 403, "forbidden"},
      {"student", "PUT", m(f.student_id, "block"), nullptr, 403, "forbidden"},
      {"outsider", "PUT", m(f.pending_id, "validate"), nullptr, 404, "not_found"},
      {"pending", "DELETE", m(f.student_id), nullptr, 404, "not_found"},
      // A member of another academy is no member here, whatever the action.
      {"owner", "PUT", m(f.stranger_id, "validate"), nullptr, 404, "not_found"},
      {"owner", "PUT", m(f.stranger_id, "promote-to-professor"), nullptr, 404, "not_found"},
      {"owner", "DELETE", m(f.stranger_id), nullptr, 404, "not_found"},
      {"owner", "POST", owners, {{"userId", f.stranger_id}}, 404, "not_found"},
      {"owner", "PUT", m(f.pending_id, "validate"), nullptr, 200, ""},
      {"owner", "PUT", m(f.student_id, "block"), nullptr, 200, ""},
      {"owner", "PUT", m(f.student_id, "validate"), nullptr, 200, ""},
      {"owner", "PUT", m(f.student_id, "promote-to-professor"), nullptr, 200, ""},
      {"owner", "PUT", m(f.student_id, "demote-to-student"), nullptr, 200, ""},
      {"owner", "PUT", m(f.zoe, "promote-to-professor"), nullptr, 409, "member_not_validated"},
      {"owner", "PUT", m(f.leo, "validate"), nullptr, 409, "managed_member"},
      {"owner", "PUT", m(f.leo, "block"), nullptr, 409, "managed_member"},
      // The main owner is untouchable, by co-owners and by himself.
      {"coowner", "PUT", m(f.owner_id, "block"), nullptr, 409, "main_owner_protected"},
      {"coowner", "DELETE", m(f.owner_id), nullptr, 409, "main_owner_protected"},
      {"owner", "PUT", m(f.owner_id, "demote-to-student"), nullptr, 409, "main_owner_protected"},
      {"owner", "DELETE", m(f.coowner_id), nullptr, 409, "owner_not_excludable"},
      {"owner", "PUT", m(f.coowner_id, "block"), nullptr, 409, "member_is_owner"},
      {"owner", "DELETE", m(f.admin_id), nullptr, 409, "admin_not_excludable"},
      // Owner changes are the main owner's.
      {"coowner", "POST", owners, {{"userId", f.professor_id}}, 403, "main_owner_only"},
      {"coowner", "POST", owners + "/remove", {{"userId", f.coowner_id}}, 403, "main_owner_only"},
      {"coowner", "PUT", owners + "/switch-main", {{"newOwnerId", f.coowner_id}}, 403, "main_owner_only"},
      {"owner", "POST", owners, {{"userId", f.zoe}}, 409, "member_not_validated"},
      {"owner", "POST", owners, {{"userId", f.coowner_id}}, 409, "already_owner"},
      {"owner", "POST", owners + "/remove", {{"userId", f.professor_id}}, 409, "not_an_owner"},
      {"owner", "POST", owners + "/remove", {{"userId", f.owner_id}}, 409, "main_owner_protected"},
      {"owner", "PUT", owners + "/switch-main", {{"newOwnerId", f.professor_id}}, 409, "not_an_owner"},
      {"owner", "POST", owners, {{"userId", "x"}}, 400, "validation_failed"},
      {"owner", "DELETE", m(f.elodie), nullptr, 204, ""},
      {"admin", "DELETE", m(f.marc), nullptr, 204, ""},
  };
  // at() throws std::out_of_range on an unknown name, so a misspelt who ends the test with an
  // exception instead of sending an empty token.
  const std::map<std::string, std::string> tokens = {{"owner", f.owner},     {"coowner", f.coowner},
                                                     {"professor", f.professor}, {"student", f.student},
                                                     {"pending", f.pending}, {"outsider", f.outsider},
                                                     {"admin", f.admin}};
  for (const auto& s : steps) {
    const auto& token = tokens.at(s.who);
    // Any method other than PUT or POST is sent as a DELETE, which ignores the step's body.
    const auto res = s.method == "PUT"    ? f.put(s.path, token, s.body)
                     : s.method == "POST" ? f.post(s.path, token, s.body)
                                          : f.del(s.path, token);
    EXPECT_EQ(res.status, s.status) << s.who << " " << s.method << " " << s.path << ": " << res.body;
    // The error code is read only when the status matched; otherwise an unexpected body would add
    // a second, misleading failure.
    if (!s.code.empty() && res.status == s.status) {
      EXPECT_EQ(res.json()["error"]["code"], s.code) << s.path;
    }
  }
  EXPECT_EQ(f.status_of(f.pending_id), "validated");
  EXPECT_EQ(f.role_of(f.student_id), "student");
  EXPECT_EQ(f.status_of(f.student_id), "validated");
  // Exclusion removes the membership and keeps the account.
  EXPECT_FALSE(f.status_of(f.elodie));
  EXPECT_FALSE(f.status_of(f.marc));
  // The user row must still exist and must not be soft-deleted.
  EXPECT_TRUE(server.db().query_one("SELECT id FROM users WHERE id = ? AND deleted_at IS NULL", {f.elodie}));
}

TEST_F(MembersTest, ActionsAnswerTheMembershipEntry) {
  const auto res = f.put(f.member(f.pending_id) + "/validate", f.owner, nullptr);
  ASSERT_EQ(res.status, 200) << res.body;
  const auto entry = res.json()["data"];
  EXPECT_EQ(entry["academy_id"], f.academy);
  EXPECT_EQ(entry["user_id"], f.pending_id);
  // The answer is the membership row itself, with its role in lowercase.
  EXPECT_EQ(entry["role"], "student");
  EXPECT_EQ(entry["status"], "validated");
  // Now a member: the list is open to him.
  EXPECT_EQ(f.get(f.members(), f.pending).status, 200);
}

TEST_F(MembersTest, TheMainOwnerHandsOverAndOwnersNeverRunOut) {
  const auto owners = f.path() + "/owners";
  // The professor becomes a co-owner first, since switch-main only accepts an existing owner.
  ASSERT_EQ(f.post(owners, f.owner, {{"userId", f.professor_id}}).status, 200);
  EXPECT_EQ(f.role_of(f.professor_id), "owner");
  ASSERT_EQ(f.put(owners + "/switch-main", f.owner, {{"newOwnerId", f.professor_id}}).status, 200);
  // The hand-over is stored on the academy row, not only in the memberships.
  EXPECT_EQ(server.db().query_one("SELECT owner_id FROM academies WHERE id = ?", {f.academy})->int64("owner_id"),
            f.professor_id);
  // The former main owner is a co-owner now: owner changes are no longer his.
  EXPECT_EQ(f.role_of(f.owner_id), "owner");
  // The former main owner keeps an owner membership but now gets 403, as owner changes belong to
  // the main owner.
  EXPECT_EQ(f.post(owners + "/remove", f.owner, {{"userId", f.coowner_id}}).status, 403);
  // The new main owner can now remove the former one, who falls back to a student membership.
  ASSERT_EQ(f.post(owners + "/remove", f.professor, {{"userId", f.owner_id}}).status, 200);
  EXPECT_EQ(f.role_of(f.owner_id), "student");
  // This leaves the professor as the only owner.
  ASSERT_EQ(f.post(owners + "/remove", f.professor, {{"userId", f.coowner_id}}).status, 200);

  // Should the main owner's own membership have lost its role, the last
  // remaining owner still cannot be removed.
  ASSERT_EQ(f.post(owners, f.professor, {{"userId", f.coowner_id}}).status, 200);
  // Changed directly, because no API call may take the main owner's own role away. This leaves the
  // re-added co-owner as the only owner membership.
  server.db().execute("UPDATE academy_memberships SET role = 'student' WHERE academy_id = ? AND user_id = ?",
                      {f.academy, f.professor_id});
  // Without an owner membership the main owner manages nothing; an
  // administrator still may not take the academy's last owner away.
  const auto res = f.post(owners + "/remove", f.professor, {{"userId", f.coowner_id}});
  // The main owner, now holding only a student membership, fails the rights check with 403.
  EXPECT_EQ(res.status, 403) << res.body;
  const auto by_admin = f.post(owners + "/remove", f.admin, {{"userId", f.coowner_id}});
  // The administrator passes the rights check and is stopped by the owner count instead: with one
  // owner left, the refusal is last_owner.
  EXPECT_EQ(by_admin.status, 409) << by_admin.body;
  EXPECT_EQ(by_admin.json()["error"]["code"], "last_owner");
}

TEST_F(MembersTest, ManagedMembersAreCreatedEditedAndDeleted) {
  const auto base = f.members() + "/owner-managed";
  // lastName is required, so a first name alone is a 400.
  EXPECT_EQ(f.post(base, f.owner, {{"firstName", "Lou"}}).status, 400);
  // Creating a managed member is for owners, so a professor gets 403.
  EXPECT_EQ(f.post(base, f.professor, {{"firstName", "Lou"}, {"lastName", "Roy"}}).status, 403);
  // The email and password sent here are dropped. The checks below find the e-mail null in the
  // answer, and both columns NULL in the database.
  auto res = f.post(base, f.owner,
                    {{"firstName", "Lou"},
                     {"lastName", "Roy"},
                     {"birthday", "2016-02-03T00:00:00.000Z"},
                     {"gender", "female"},
                     {"beltColor", "White"},
                     {"activeMembership", true},
                     {"email", "ignored@example.org"},
                     {"password", "Ignored-2024!"}});
  ASSERT_EQ(res.status, 201) << res.body;
  const auto lou = res.json()["data"];
  const auto id = lou["id"].get<std::int64_t>();
  EXPECT_TRUE(lou["email"].is_null());
  // The timestamp sent as birthday is stored and answered as a plain date.
  EXPECT_EQ(lou["birthday"], "2016-02-03");
  EXPECT_EQ(lou["role"], "Student");
  // The list shows "Student", while the membership status is owner_managed.
  EXPECT_EQ(lou["user_roles"][0]["status"], "owner_managed");
  EXPECT_TRUE(server.db().query_one("SELECT id FROM users WHERE id = ? AND password_hash IS NULL AND email IS NULL",
                                    {id}));

  // A partial update changes only the fields sent; lastName keeps its value.
  res = f.put(f.member(id) + "/owner-managed", f.owner, {{"firstName", "Louise"}, {"weightCategory", "light"}});
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["firstName"], "Louise");
  EXPECT_EQ(res.json()["data"]["lastName"], "Roy");
  // The search sees the new first name at once.
  EXPECT_EQ(list("q=louise", f.owner)["data"].size(), 1u);
  // Only accounts the academy manages are edited here.
  res = f.put(f.member(f.student_id) + "/owner-managed", f.owner, {{"firstName", "X"}});
  // An account with a login is refused with 400 and not_managed, not 403.
  EXPECT_EQ(res.status, 400);
  EXPECT_EQ(res.json()["error"]["code"], "not_managed");
  // Another academy's member is 404 here, as in the rights test.
  EXPECT_EQ(f.put(f.member(f.stranger_id) + "/owner-managed", f.owner, {{"firstName", "X"}}).status, 404);
  EXPECT_EQ(f.del(f.member(id) + "/owner-managed", f.student).status, 403);

  ASSERT_EQ(f.del(f.member(id) + "/owner-managed", f.owner).status, 204);
  // Deleting a managed member who belongs nowhere else removes the user row itself.
  EXPECT_FALSE(server.db().query_one("SELECT id FROM users WHERE id = ?", {id}));

  // A managed member who also belongs elsewhere only leaves this academy.
  f.add_member(f.other_academy, f.leo, "student");
  // Leo now also belongs to the other academy, so deleting him here only removes this membership.
  ASSERT_EQ(f.del(f.member(f.leo) + "/owner-managed", f.owner).status, 204);
  EXPECT_FALSE(f.status_of(f.leo));
  EXPECT_TRUE(server.db().query_one("SELECT id FROM users WHERE id = ?", {f.leo}));
}

TEST_F(MembersTest, AManagedMembersPhotoGoesThroughAnUpload) {
  // The explicit length 11 is needed because the literal holds zero bytes, which would otherwise
  // end the string early. The 200 filler bytes follow.
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(200, 'x');
  const auto photo = f.member(f.leo) + "/photo";
  // Presigning is only for managed members: the student with a login gets 400.
  EXPECT_EQ(f.post(f.member(f.student_id) + "/photo/presign", f.owner, nullptr).status, 400);
  EXPECT_EQ(f.post(photo + "/presign", f.professor, nullptr).status, 403);
  auto res = f.post(photo + "/presign", f.owner, nullptr);
  ASSERT_EQ(res.status, 200) << res.body;
  const auto p = res.json()["data"];
  EXPECT_TRUE(p["fields"].is_object());
  // photoId names the pending upload. presignedUrl and fields tell the client where and how to
  // send the bytes.
  const auto upload_id = p["photoId"].get<std::int64_t>();
  // Saved before its bytes arrived: refused.
  EXPECT_EQ(f.post(photo, f.owner, {{"photoId", upload_id}}).status, 409);
  // The bytes go straight to presignedUrl through the raw client, with no API token.
  ASSERT_EQ(server.client()
                .request("PUT", p["presignedUrl"].get<std::string>(), jpeg, {{"Content-Type", "image/jpeg"}})
                .status,
            200);
  res = f.post(photo, f.owner, {{"photoId", upload_id}});
  ASSERT_EQ(res.status, 200) << res.body;
  const auto url = res.json()["data"]["profilePictureUrl"].get<std::string>();
  // The saved URL must serve back exactly the uploaded bytes.
  EXPECT_EQ(server.client().get(url).body, jpeg);
  EXPECT_EQ(list("q=leo", f.owner)["data"].size(), 1u);
  EXPECT_EQ(list("q=leo", f.owner)["data"][0]["profilePictureUrl"], url);

  ASSERT_EQ(f.del(photo, f.owner).status, 204);
  EXPECT_TRUE(list("q=leo", f.owner)["data"][0]["profilePictureUrl"].is_null());
  // After the delete, the old URL answers 404 as well as the row losing its photo.
  EXPECT_EQ(server.client().get(url).status, 404);
}

TEST_F(MembersTest, AManagedAccountIsHandedOverByMail) {
  const auto start = f.member(f.leo) + "/transfer-managed-account";
  // An address already used by another account is a 409.
  auto res = f.post(start, f.owner, {{"email", "student@example.org"}});
  EXPECT_EQ(res.status, 409);
  // Only managed accounts can be handed over; one with a login gets 400 and not_managed.
  res = f.post(f.member(f.student_id) + "/transfer-managed-account", f.owner, {{"email", "new@example.org"}});
  EXPECT_EQ(res.status, 400);
  EXPECT_EQ(res.json()["error"]["code"], "not_managed");
  EXPECT_EQ(f.post(start, f.owner, {{"email", "not-an-address"}}).status, 400);
  EXPECT_EQ(f.post(start, f.student, {{"email", "leo@example.org"}}).status, 403);

  // Set directly so the check below can see the mail in German, the requesting owner's language.
  server.db().execute("UPDATE users SET lang = 'de' WHERE id = ?", {f.owner_id});
  // The address is sent in mixed case. It is later looked up and stored in lowercase, so the two
  // forms must be treated as one.
  res = f.post(start, f.owner, {{"email", "Leo@Example.org"}});
  ASSERT_EQ(res.status, 200) << res.body;
  // Asked again at once: the previous mail is still on its way.
  res = f.post(start, f.owner, {{"email", "leo@example.org"}});
  // A second request while the first mail is recent is throttled with 429, and must say when to
  // retry.
  EXPECT_EQ(res.status, 429);
  EXPECT_FALSE(res.header("retry-after").empty());

  const auto mail = f.last_mail("leo@example.org");
  ASSERT_FALSE(mail.empty());
  EXPECT_NE(mail.find("Hallo Léo"), std::string::npos) << mail;
  const std::string marker = "/transfer-managed-account?id=";
  const auto at = mail.find(marker);
  ASSERT_NE(at, std::string::npos) << mail;
  // The link runs from just after the marker up to the first CR, LF or space. From "12&token=abc",
  // id is "12" (before '&') and token is "abc" (after the 7 characters of "&token=").
  const auto link = mail.substr(at + marker.size(), mail.find_first_of("\r\n ", at) - at - marker.size());
  const auto id = link.substr(0, link.find('&'));
  const auto token = link.substr(link.find("&token=") + 7);
  // The raw token from the mail must not be the stored token_hash value.
  EXPECT_FALSE(server.db().query_one("SELECT id FROM account_tokens WHERE token_hash = ?", {token}));

  // Completion is an unauthenticated call through the plain HTTP client: the link's id and token
  // are the only credentials.
  const auto complete = [&](const std::string& link_id, const std::string& t, const std::string& password) {
    return f.api.http().post_json("/api/auth/transfer-managed-account/complete?id=" + link_id,
                                  json{{"token", t}, {"password", password}}.dump());
  };
  res = complete(id, "forged", "Judo-Gi-2024!");
  EXPECT_EQ(res.status, 400);
  EXPECT_EQ(res.json()["message"], "invalid_token");
  // A weak password is refused without using up the token, so the next call with the same token
  // still succeeds.
  res = complete(id, token, "password");
  EXPECT_EQ(res.status, 400);
  EXPECT_EQ(res.json()["message"], "weak_password");
  res = complete(id, token, "Judo-Gi-2024!");
  ASSERT_EQ(res.status, 200) << res.body;
  // Completing turns the managed membership into a validated one. The address is stored lowercase
  // and counted as verified, so login works at once.
  EXPECT_EQ(f.status_of(f.leo), "validated");
  const auto row = server.db().query_one("SELECT email, email_status FROM users WHERE id = ?", {f.leo});
  EXPECT_EQ(row->text("email"), "leo@example.org");
  EXPECT_EQ(row->text("email_status"), "verified");
  EXPECT_EQ(f.api.login("leo@example.org", "Judo-Gi-2024!").status, 200);
  // Found by the new address too.
  EXPECT_EQ(list("q=leo%40example", f.owner)["meta"]["total"], 1);

  // The same token cannot be used twice.
  res = complete(id, token, "Judo-Gi-2024!");
  EXPECT_EQ(res.status, 400);
  EXPECT_EQ(res.json()["message"], "already_used");
  // An empty id is an invalid token, not a different error.
  EXPECT_EQ(complete("", token, "Judo-Gi-2024!").json()["message"], "invalid_token");
  // No longer managed: there is nothing left to hand over.
  EXPECT_EQ(f.post(start, f.owner, {{"email", "other@example.org"}}).status, 400);
}

TEST_F(MembersTest, AnExpiredTransferLinkIsRefused) {
  ASSERT_EQ(f.post(f.member(f.leo) + "/transfer-managed-account", f.owner, {{"email", "late@example.org"}}).status,
            200);
  const auto mail = f.last_mail("late@example.org");
  const std::string marker = "/transfer-managed-account?id=";
  const auto at = mail.find(marker) + marker.size();
  const auto link = mail.substr(at, mail.find_first_of("\r\n ", at) - at);
  // Moves every managed_transfer token's expiry into the past; only one exists at this point.
  server.db().execute("UPDATE account_tokens SET expires_at = ? WHERE purpose = 'managed_transfer'",
                      {std::string("2020-01-01T00:00:00.000Z")});
  const auto res = f.api.http().post_json(
      "/api/auth/transfer-managed-account/complete?id=" + link.substr(0, link.find('&')),
      json{{"token", link.substr(link.find("&token=") + 7)}, {"password", "Judo-Gi-2024!"}}.dump());
  EXPECT_EQ(res.status, 400);
  EXPECT_EQ(res.json()["message"], "expired");
  // A refused completion leaves the membership managed.
  EXPECT_EQ(f.status_of(f.leo), "owner_managed");
}

TEST_F(MembersTest, OwnersAddMembersWithALogin) {
  // academy_id 999 in the body is ignored: the new member lands in the academy of the path, as the
  // check below shows.
  const auto body = [](const std::string& email) {
    return json{{"firstName", "Rui"},    {"lastname", "Costa"},       {"email", email},
                {"password", "Kimura-2024!"}, {"role", "Professor"}, {"academy_id", 999}};
  };
  EXPECT_EQ(f.post(f.members(), f.student, body("rui@example.org")).status, 403);
  auto weak = body("rui@example.org");
  weak["password"] = "password";
  EXPECT_EQ(f.post(f.members(), f.owner, weak).status, 400);
  auto as_owner = body("rui@example.org");
  as_owner["role"] = "Owner";
  // Owner is not a role this endpoint accepts, so it is a 400.
  EXPECT_EQ(f.post(f.members(), f.owner, as_owner).status, 400);
  // An e-mail already in use is a 409.
  EXPECT_EQ(f.post(f.members(), f.owner, body("student@example.org")).status, 409);

  auto res = f.post(f.members(), f.owner, body("rui@example.org"));
  ASSERT_EQ(res.status, 201) << res.body;
  const auto rui = res.json()["data"];
  EXPECT_EQ(rui["role"], "Professor");
  EXPECT_EQ(rui["user_roles"][0]["academy_id"], f.academy);
  // Two separate statuses: the user's status is pending until the e-mail is verified, while the
  // membership is validated at once.
  EXPECT_EQ(rui["status"], "pending");
  EXPECT_EQ(f.role_of(rui["id"]), "professor");
  EXPECT_EQ(f.status_of(rui["id"]), "validated");
  EXPECT_NE(f.last_mail("rui@example.org").find("/verify-email?id="), std::string::npos);
  // Login is allowed while the e-mail is still unverified.
  EXPECT_EQ(f.api.login("rui@example.org", "Kimura-2024!").status, 200);
}

TEST_F(MembersTest, SignUpNeverTakesARoleOrAnAcademyFromTheBody) {
  // Every privileged field here must be ignored: role, admin flag, academy, membership state and
  // status.
  auto res = f.api.signup({{"firstName", "Eve"},
                           {"lastname", "Sneak"},
                           {"email", "eve@example.org"},
                           {"password", "Armbar-2024!"},
                           {"role", "Owner"},
                           {"is_admin", true},
                           {"academy_id", f.academy},
                           {"activeMembership", true},
                           {"status", "verified"}});
  ASSERT_EQ(res.status, 201) << res.body;
  const auto user = res.json()["data"];
  EXPECT_EQ(user["role"], "Student");
  EXPECT_EQ(user["is_admin"], false);
  EXPECT_EQ(user["status"], "pending");
  // A new account starts with no academy entries, and no membership row is written.
  EXPECT_TRUE(user["user_roles"].empty());
  EXPECT_FALSE(server.db().query_one("SELECT id FROM academy_memberships WHERE user_id = ?",
                                     {user["id"].get<std::int64_t>()}));
}

TEST_F(MembersTest, InactiveMembersAreTheValidatedOnesNotSeenSince) {
  // per_page=3 is used so the four inactive members need two pages.
  auto res = f.get(f.members() + "/inactive?days=30&page=1&per_page=3", f.owner);
  ASSERT_EQ(res.status, 200) << res.body;
  const auto body = res.json();
  // Student, professor, Élodie and Marc; nobody has attended anything yet.
  EXPECT_EQ(body["pagination"]["total"], 4);
  EXPECT_EQ(body["pagination"]["per_page"], 3);
  ASSERT_EQ(body["data"].size(), 3u);
  EXPECT_TRUE(body["data"][0]["last_attended_at"].is_null());
  EXPECT_TRUE(body["data"][0]["user"].contains("first_name"));
  // Page two holds the one remaining member, and the default days value is used.
  EXPECT_EQ(f.get(f.members() + "/inactive?page=2&per_page=3", f.owner).json()["data"].size(), 1u);
  EXPECT_EQ(f.get(f.members() + "/inactive", f.student).status, 403);
  // A non-numeric days value is refused with 400 rather than defaulted.
  EXPECT_EQ(f.get(f.members() + "/inactive?days=abc", f.owner).status, 400);
}

}  // namespace
}  // namespace matwise::test
