/*
 * Tests the endpoints through which a user manages his own account: the health condition, the
 * two-step email change by mailed code or link, the profile photo, and deleting the account. Each
 * test runs against a fresh TestServer with a MemberFixture that supplies members of one academy
 * and their tokens. The helpers build user paths and pull the six-digit code from the newest mail
 * to an address. They also move pending email-change requests an hour back in the database, so
 * time-based limits can be passed without waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "../members/member_fixture.hpp"
#include "db/time.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class OwnProfileTest : public ::testing::Test {
 protected:
  TestServer server;
  MemberFixture f{server};

  // All paths hang off /api/users/<id>; the condition and the email steps are sub-paths of it.
  static std::string user(std::int64_t id) { return "/api/users/" + std::to_string(id); }
  std::string condition(std::int64_t id) const { return user(id) + "/condition"; }
  std::string email(std::int64_t id, const char* step) const { return user(id) + "/email/" + step; }

  // The code of the newest change mail sent to that address.
  std::string mailed_code(const std::string& to) const {
    std::smatch m;
    const auto mail = f.last_mail(to);
    // Takes a six-digit number standing alone on a line right after a blank line, with LF or CRLF
    // endings. An empty string means no match, which the size checks in the tests then catch.
    return std::regex_search(mail, m, std::regex(R"(\r?\n\r?\n(\d{6})\r?\n)")) ? m[1].str() : "";
  }

  // Moves the requests made so far an hour back: past the quiet time between
  // two of them, still within the day.
  void age_requests() {
    // Every email_change token moves, older ones included, each set to one hour before now.
    const auto hour_ago = db::format_utc(std::chrono::system_clock::now() - std::chrono::hours(1));
    server.db().execute("UPDATE account_tokens SET created_at = ? WHERE purpose = 'email_change'", {hour_ago});
  }
};

TEST_F(OwnProfileTest, TheConditionIsHealthDataForTheUserAndHisTeachingTeam) {
  // The description is sent with spaces at both ends and comes back trimmed.
  auto set = f.put(condition(f.student_id), f.student, {{"condition", "injured"}, {"description", "  Sprained ankle & knee  "}});
  ASSERT_EQ(set.status, 200) << set.body;
  EXPECT_EQ(set.json()["data"], json({{"condition", "injured"}, {"description", "Sprained ankle & knee"}}));

  struct Case {
    const char* who;
    int read;   // GET /condition
    int write;  // PUT /condition
    bool in_record;
  };
  // The student himself and an admin may write. His professor and the academy owner may only read.
  // The outsider gets 404 on each call, so his record is never checked.
  const Case cases[] = {
      {"student", 200, 200, true},    // himself
      {"professor", 200, 403, true},  // his teacher reads, does not write
      {"owner", 200, 403, true},
      {"admin", 200, 200, true},
      {"outsider", 404, 404, false},
  };
  const std::map<std::string, std::string> tokens = {{"student", f.student},     {"professor", f.professor},
                                                     {"owner", f.owner},         {"admin", f.admin},
                                                     {"outsider", f.outsider}};
  for (const auto& c : cases) {
    const auto& token = tokens.at(c.who);
    EXPECT_EQ(f.get(condition(f.student_id), token).status, c.read) << c.who;
    // Each allowed write stores the same value, so the order of the cases does not change what
    // later reads see.
    EXPECT_EQ(f.put(condition(f.student_id), token, {{"condition", "injured"}}).status, c.write) << c.who;
    const auto record = f.get(user(f.student_id), token);
    // Whether the record includes the condition is checked only for callers who received the
    // record.
    if (record.status == 200) EXPECT_EQ(record.json()["data"]["condition"] == "injured", c.in_record) << c.who;
  }
  // A fellow member sees the profile, not the health data.
  server.db().execute("UPDATE users SET password_hash = (SELECT password_hash FROM users WHERE id = ?) WHERE id = ?",
                      {f.student_id, f.marc});
  // The line above copies the student's password hash onto the second member, so the fixture can
  // open a session for him with the student's password.
  const std::string marc = f.api.session("marc@example.org")["access_token"];
  // A fellow member gets 403 on the condition and a null condition in the profile.
  EXPECT_EQ(f.get(condition(f.student_id), marc).status, 403);
  EXPECT_TRUE(f.get(user(f.student_id), marc).json()["data"]["condition"].is_null());

  // The owners who manage an account set its condition.
  EXPECT_EQ(f.put(condition(f.leo), f.owner, {{"condition", "sick"}}).status, 200);
  // Even for an account the owner manages, the professor may not write the condition.
  EXPECT_EQ(f.put(condition(f.leo), f.professor, {{"condition", "sick"}}).status, 403);

  // No condition clears both; the answer is then null.
  auto cleared = f.put(condition(f.student_id), f.student, {{"condition", nullptr}, {"description", "x"}});
  ASSERT_EQ(cleared.status, 200);
  // A null condition clears the description too, although a description was sent.
  EXPECT_TRUE(cleared.json()["data"].is_null());
  EXPECT_TRUE(f.get("/api/users/me", f.student).json()["data"]["condition_description"].is_null());
}

TEST_F(OwnProfileTest, BadConditionsAreRefusedAndChangeNothing) {
  // A valid value is stored first, so the test can show that the refusals leave it untouched.
  f.put(condition(f.student_id), f.student, {{"condition", "tired"}});
  // Refused: a value outside the allowed set, a value that is not a string, and a description of
  // 501 characters.
  const json bad[] = {{{"condition", "dead"}}, {{"condition", 3}},
                      {{"condition", "sick"}, {"description", std::string(501, 'a')}}};
  for (const auto& body : bad) {
    const auto res = f.put(condition(f.student_id), f.student, body);
    EXPECT_EQ(res.status, 400) << body;
  }
  EXPECT_EQ(f.get(condition(f.student_id), f.student).json()["data"]["condition"], "tired");
  // Even an admin gets 404 for a user who does not exist.
  EXPECT_EQ(f.put(condition(999999), f.admin, {{"condition", "sick"}}).status, 404);
}

TEST_F(OwnProfileTest, AnEmailChangeTakesTheCodeSentToTheNewAddress) {
  const auto me = f.student_id;
  struct Refusal {
    const char* address;
    int status;
    const char* code;
  };
  // Blank, malformed, the user's own address in other letter case, and another member's address;
  // the third shows that the comparison ignores case.
  const Refusal refusals[] = {
      {"  ", 400, "email_required"},
      {"not-an-address", 400, "invalid_email_format"},
      {"STUDENT@example.org", 400, "email_unchanged"},
      {"owner@example.org", 409, "email_already_in_use"},
  };
  for (const auto& r : refusals) {
    const auto res = f.post(email(me, "update-request"), f.student, {{"new_email", r.address}});
    EXPECT_EQ(res.status, r.status) << r.address;
    // The error code text must appear somewhere in the body.
    EXPECT_NE(res.body.find(r.code), std::string::npos) << res.body;
  }
  // Only the account's owner asks.
  EXPECT_EQ(f.post(email(me, "update-request"), f.owner, {{"new_email", "x@example.org"}}).status, 403);

  // The new address is mixed-case; the answer keeps it as sent, yet a later login in lower case
  // works.
  auto asked = f.post(email(me, "update-request"), f.student, {{"new_email", "New.Address@example.org"}});
  ASSERT_EQ(asked.status, 200) << asked.body;
  EXPECT_TRUE(asked.json()["data"]["expires_at"].is_string());
  const auto code = mailed_code("New.Address@example.org");
  ASSERT_EQ(code.size(), 6u);
  // A second request within the quiet time is refused.
  auto again = f.post(email(me, "update-request"), f.student, {{"new_email", "other@example.org"}});
  // Refused because the first request is still inside the quiet time.
  EXPECT_EQ(again.status, 429);
  EXPECT_NE(again.body.find("rate_limited"), std::string::npos);

  // Picks a code sure to differ: when the mailed code is 000000, 111111 is sent, otherwise 000000.
  const auto wrong = code == "000000" ? "111111" : "000000";
  auto refused = f.post(email(me, "confirm-update"), f.student, {{"code", wrong}});
  EXPECT_EQ(refused.status, 400);
  EXPECT_NE(refused.body.find("invalid_code"), std::string::npos);
  // The right code from another member is refused without using it up, so it still works below.
  EXPECT_EQ(f.post(email(me, "confirm-update"), f.owner, {{"code", code}}).status, 403);

  auto done = f.post(email(me, "confirm-update"), f.student, {{"code", code}});
  ASSERT_EQ(done.status, 200) << done.body;
  EXPECT_EQ(done.json()["data"]["email"], "New.Address@example.org");
  EXPECT_EQ(done.json()["data"]["status"], "verified");
  // The new address logs in, the old one no longer does, and the old address gets a mail naming
  // the new one.
  EXPECT_EQ(f.api.login("new.address@example.org").status, 200);
  EXPECT_EQ(f.api.login("student@example.org").status, 401);
  EXPECT_NE(f.last_mail("student@example.org").find("New.Address@example.org"), std::string::npos);
  auto reused = f.post(email(me, "confirm-update"), f.student, {{"code", code}});
  // A code that has already confirmed a change cannot confirm again.
  EXPECT_EQ(reused.status, 409);
  EXPECT_NE(reused.body.find("already_used"), std::string::npos);
}

TEST_F(OwnProfileTest, CodesAreLimitedInAttemptsTimeAndNumber) {
  const auto me = f.student_id;
  // Confirming before any request finds nothing to check.
  EXPECT_NE(f.post(email(me, "confirm-update"), f.student, {{"code", "123456"}}).body.find("verification_not_found"),
            std::string::npos);
  ASSERT_EQ(f.post(email(me, "update-request"), f.student, {{"new_email", "a@example.org"}}).status, 200);
  const auto code = mailed_code("a@example.org");
  const auto wrong = code == "000000" ? "111111" : "000000";
  // Five wrong guesses; their answers are not checked.
  for (int i = 0; i < 5; ++i) f.post(email(me, "confirm-update"), f.student, {{"code", wrong}});
  // The wrong guesses are counted even though each one was refused: the right code no longer works.
  auto locked = f.post(email(me, "confirm-update"), f.student, {{"code", code}});
  EXPECT_EQ(locked.status, 429);
  EXPECT_NE(locked.body.find("too_many_attempts"), std::string::npos);

  // The first request is moved an hour back so the quiet time no longer blocks the second.
  age_requests();
  ASSERT_EQ(f.post(email(me, "update-request"), f.student, {{"new_email", "b@example.org"}}).status, 200);
  // Expires every unused email-change token by setting a time long past, so the next confirmation
  // answers 410.
  server.db().execute("UPDATE account_tokens SET expires_at = '2000-01-01T00:00:00.000Z' WHERE used_at IS NULL AND purpose = 'email_change'");
  auto late = f.post(email(me, "confirm-update"), f.student, {{"code", mailed_code("b@example.org")}});
  EXPECT_EQ(late.status, 410);
  EXPECT_NE(late.body.find("expired"), std::string::npos);

  // Three requests a day: the two above and this one, then no more.
  age_requests();
  ASSERT_EQ(f.post(email(me, "update-request"), f.student, {{"new_email", "c@example.org"}}).status, 200);
  // Aged again, so the fourth request is refused for the daily count and not for the quiet time.
  age_requests();
  auto fourth = f.post(email(me, "update-request"), f.student, {{"new_email", "d@example.org"}});
  EXPECT_EQ(fourth.status, 429);
  EXPECT_NE(fourth.body.find("daily_limit_exceeded"), std::string::npos);
}

TEST_F(OwnProfileTest, TheMailedLinkConfirmsTooEvenSignedOut) {
  ASSERT_EQ(f.post(email(f.student_id, "update-request"), f.student, {{"new_email", "linked@example.org"}}).status, 200);
  std::smatch m;
  const auto mail = f.last_mail("linked@example.org");
  // Captures the request id and the URL-safe token from the confirmation link in the mail.
  ASSERT_TRUE(std::regex_search(mail, m, std::regex(R"(/confirm-email-update\?id=(\d+)&token=([A-Za-z0-9_-]+))")));
  // The link is called through a bare client with no user token, so the call is made signed out.
  const auto link = "/auth/confirm-email-update?format=json&id=" + m[1].str() + "&token=";
  // A wrong token answers 404 without spending the request, since the right token succeeds next.
  EXPECT_EQ(server.client().get(link + "wrong").status, 404);
  auto done = server.client().get(link + m[2].str());
  ASSERT_EQ(done.status, 200) << done.body;
  EXPECT_EQ(f.get("/api/users/me", f.student).json()["data"]["email"], "linked@example.org");
  auto again = server.client().get(link + m[2].str());
  EXPECT_EQ(again.status, 409);
  EXPECT_NE(again.body.find("already_used"), std::string::npos);
}

TEST_F(OwnProfileTest, TheOwnPhotoIsAnUploadOfTheCallersOwn) {
  // The bytes uploaded and later compared with what the photo URL serves.
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(200, 'x');
  // Presigns an upload for the caller, PUTs the bytes to the returned URL, and returns the photo
  // id to attach.
  const auto uploaded = [&](const std::string& token) {
    const auto p = f.post("/api/users/me/photo/presign", token, nullptr).json()["data"];
    server.client().request("PUT", p["presignedUrl"].get<std::string>(), jpeg, {{"Content-Type", "image/jpeg"}});
    return p["photoId"].get<std::int64_t>();
  };
  // Another person's upload is not one's own photo.
  EXPECT_EQ(f.post("/api/users/me/photo", f.student, {{"photoId", uploaded(f.professor)}}).status, 404);
  const auto first = uploaded(f.student);
  auto saved = f.post("/api/users/me/photo", f.student, {{"photoId", first}});
  ASSERT_EQ(saved.status, 200) << saved.body;
  const auto first_url = saved.json()["data"]["profilePictureUrl"].get<std::string>();
  // The served photo is byte-identical to the upload.
  EXPECT_EQ(server.client().get(first_url).body, jpeg);

  // A new photo lets the old one go.
  saved = f.post("/api/users/me/photo", f.student, {{"photoId", uploaded(f.student)}});
  ASSERT_EQ(saved.status, 200);
  // Saving a new photo makes the previous URL answer 404.
  EXPECT_EQ(server.client().get(first_url).status, 404);
  const auto url = saved.json()["data"]["profilePictureUrl"].get<std::string>();
  // Deleting the photo clears the profile field and makes its URL answer 404.
  ASSERT_EQ(f.del("/api/users/me/photo", f.student).status, 204);
  EXPECT_TRUE(f.get("/api/users/me", f.student).json()["data"]["profilePictureUrl"].is_null());
  EXPECT_EQ(server.client().get(url).status, 404);
  // Presigning needs a signed-in caller.
  EXPECT_EQ(f.post("/api/users/me/photo/presign", "", nullptr).status, 401);
}

TEST_F(OwnProfileTest, DeletingOnesAccountLeavesATombstone) {
  // The main owner hands his academy over first.
  EXPECT_EQ(f.del("/api/users/me", f.owner).status, 409);

  // A condition is set first, so the tombstone can be shown to drop it.
  f.put(condition(f.student_id), f.student, {{"condition", "sick"}});
  ASSERT_EQ(f.del("/api/users/me", f.student).status, 204);
  // The deleted user's token and password stop working.
  EXPECT_EQ(f.get("/api/users/me", f.student).status, 401);
  EXPECT_EQ(f.api.login("student@example.org").status, 401);
  EXPECT_EQ(f.get(user(f.student_id), f.owner).status, 404);
  // The row stays, with email and condition cleared and deleted_at set.
  const auto row = server.db().query_one(
      "SELECT email, first_name, condition, deleted_at FROM users WHERE id = ?", {f.student_id});
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->is_null("email"));
  EXPECT_TRUE(row->is_null("condition"));
  EXPECT_FALSE(row->is_null("deleted_at"));
  // Memberships are removed outright rather than kept.
  EXPECT_EQ(server.db().query_one("SELECT COUNT(*) AS n FROM academy_memberships WHERE user_id = ?", {f.student_id})->int64("n"), 0);
  // The address is free for a new account.
  EXPECT_EQ(f.api.create_user("student@example.org") > 0, true);
}

}  // namespace
}  // namespace matwise::test
