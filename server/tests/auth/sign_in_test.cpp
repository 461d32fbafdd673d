/*
 * Drives sign-up, login, refresh, logout and access-token checks end to end through TestServer and
 * AccountClient. The database is read directly to confirm stored state such as the password hash,
 * the sign-in language and the throttle rows. Sign-up must ignore privileged fields, compare email
 * case-insensitively and name each invalid field. Login returns tokens and a refresh cookie, and
 * repeated failures lock one account. Refresh rotates the token and ends the whole family on
 * reuse. Logout works with whatever proof is left, and forged or stale access tokens are refused.
 */
#include <gtest/gtest.h>

#include <regex>

#include "auth/access_token.hpp"
#include "auth/crypto.hpp"
#include "auth/sessions.hpp"
#include "config/token_secret.hpp"
#include "support/accounts.hpp"
#include "../academies/academy_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class SignInTest : public ::testing::Test {
 protected:
  TestServer server;
  AccountClient api{server};

  // A valid sign-up body that each test changes. The request spells the key "lastname", while the
  // answer reports "lastName".
  json signup_body(const std::string& email) {
    return {{"firstName", "Léa"},          {"lastname", "Martin"},     {"email", email},
            {"password", kPassword},       {"birthday", "1996-05-14"}, {"beltColor", "Blue"},
            {"gender", "female"},          {"weightCategory", "light"}, {"phoneNumber", "+33 6 12 34 56 78"},
            {"category", "student"}};
  }
};

TEST_F(SignInTest, SignUpMakesAPendingStudentWhateverTheBodyClaims) {
  auto body = signup_body("Lea.Martin@Example.org");
  // Privileged fields sent by the client, which the answer below shows were ignored.
  body["is_admin"] = true;
  body["role"] = "Owner";
  body["status"] = "verified";
  body["category"] = "professor";
  body["academy_id"] = 3;
  auto res = api.signup(body);
  ASSERT_EQ(res.status, 201) << res.body;
  const auto user = res.json()["data"];
  // The email is stored lower-cased, while the first name keeps its accent.
  EXPECT_EQ(user["email"], "lea.martin@example.org");
  EXPECT_EQ(user["firstName"], "Léa");
  EXPECT_EQ(user["lastName"], "Martin");
  EXPECT_EQ(user["birthday"], "1996-05-14");
  EXPECT_EQ(user["ageCategory"].is_string(), true);
  EXPECT_EQ(user["status"], "pending");
  EXPECT_EQ(user["role"], "Student");
  EXPECT_EQ(user["category"], "student");
  EXPECT_EQ(user["is_admin"], false);
  EXPECT_TRUE(user["academy_id"].is_null());
  EXPECT_EQ(user["user_roles"], json::array());
  // The password hash never leaves the server in the answer.
  EXPECT_FALSE(user.contains("password_hash"));

  auto row = server.db().query_one("SELECT password_hash FROM users WHERE email_lower = 'lea.martin@example.org'");
  // The stored hash carries the argon2id encoding prefix.
  EXPECT_TRUE(row->text("password_hash").starts_with("$argon2id$"));

  // The same address in other letters is the same account.
  auto again = api.signup(signup_body("LEA.MARTIN@example.ORG"));
  // Accounts are looked up by the lower-cased email, so a case variant conflicts with 409.
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(again.json()["error"]["code"], "email_in_use");
}

TEST_F(SignInTest, SignUpRefusesInvalidFieldsByName) {
  struct Case {
    const char* name;
    json changes;
    const char* field;
  };
  // Each case changes one field of the valid body. The answer's errors object must name that
  // field.
  const Case cases[] = {
      {"short password", {{"password", "Abc!123"}}, "password"},
      {"long password", {{"password", std::string(129, 'a')}}, "password"},
      {"address without domain", {{"email", "lea@"}}, "email"},
      {"address with a blank", {{"email", "lea martin@example.org"}}, "email"},
      {"no first name", {{"firstName", ""}}, "firstName"},
      {"no last name", {{"lastname", nullptr}}, "lastname"},
      {"birthday in the future", {{"birthday", "2999-01-01"}}, "birthday"},
      {"birthday not a date", {{"birthday", "14/05/1996"}}, "birthday"},
      // Once crashed the server: a pattern that recursed once per character.
      {"birthday with a huge time part", {{"birthday", "1990-01-01T" + std::string(60000, 'a')}}, "birthday"},
      {"address over 254 bytes", {{"email", std::string(250, 'a') + "@example.org"}}, "email"},
      {"name with a line break", {{"firstName", "Lea\r\nBcc: all@example.org"}}, "firstName"},
      {"name of the wrong type", {{"firstName", json::array({"Lea"})}}, "firstName"},
      {"unknown gender", {{"gender", "robot"}}, "gender"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto body = signup_body("someone@example.org");
    // update replaces the named key in the body. Setting nullptr makes it JSON null rather than
    // removing it.
    body.update(c.changes);
    auto res = api.signup(body);
    ASSERT_EQ(res.status, 400) << res.body;
    EXPECT_TRUE(res.json()["errors"].contains(c.field)) << res.body;
  }
  // None of the rejected bodies created an account.
  EXPECT_FALSE(server.db().query_one("SELECT id FROM users WHERE email_lower = 'someone@example.org'"));
}

TEST_F(SignInTest, LoginAnswersTokensAndTheUser) {
  api.create_user("ana@example.org");
  // Surrounding spaces and upper case still find the account. The third argument is the sign-in
  // language, checked at the end of this test.
  auto res = api.login("  ANA@example.org ", kPassword, "de");
  ASSERT_EQ(res.status, 200) << res.body;
  const auto data = res.json()["data"];
  EXPECT_EQ(data["user"]["email"], "ana@example.org");
  // The token and access_token keys carry the same value.
  EXPECT_EQ(data["token"], data["access_token"]);
  // Base64url only: the live channels carry it in a WebSocket sub-protocol.
  EXPECT_TRUE(std::regex_match(data["access_token"].get<std::string>(), std::regex(R"([A-Za-z0-9_\-.]+)")));
  // expires_at is UTC with milliseconds and a trailing Z.
  EXPECT_TRUE(std::regex_match(data["expires_at"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
  // On login the refresh token comes both in the body and in the cookie.
  EXPECT_EQ(cookie_value(res, "matwise_refresh"), data["refresh_token"]);
  const auto cookie = res.header("set-cookie");
  // Path=/api/auth keeps the browser from sending the cookie to any other route.
  for (const char* attribute : {"HttpOnly", "Secure", "SameSite=Strict", "Path=/api/auth"}) {
    EXPECT_NE(cookie.find(attribute), std::string::npos) << attribute;
  }
  auto me = api.get("/api/users/me", data["access_token"]);
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(me.json()["data"]["email"], "ana@example.org");
  // Mails to this user follow the language of the sign-in.
  EXPECT_EQ(server.db().query_one("SELECT lang FROM users WHERE email_lower = 'ana@example.org'")->text("lang"), "de");
}

TEST_F(SignInTest, WrongPasswordAndUnknownAddressAnswerAlike) {
  api.create_user("ana@example.org");
  auto wrong = api.login("ana@example.org", "Not-the-password-1");
  auto unknown = api.login("nobody@example.org", "Not-the-password-1");
  EXPECT_EQ(wrong.status, 401);
  EXPECT_EQ(unknown.status, 401);
  // Identical bodies mean the answer never reveals whether an address has an account.
  EXPECT_EQ(wrong.body, unknown.body);
  EXPECT_EQ(wrong.json()["error"]["code"], "invalid_credentials");
}

TEST_F(SignInTest, RepeatedFailuresLockThisAddressWithAWaitTheClientCanRead) {
  api.create_user("ana@example.org");
  // The first four wrong passwords answer 401, and the fifth is already answered 429.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(api.login("ana@example.org", "Wrong-password-1").status, 401) << i;
  EXPECT_EQ(api.login("ana@example.org", "Wrong-password-1").status, 429);

  // Locked: even the right password waits, a minute for a first lock.
  for (const char* lang : {"en", "fr"}) {
    SCOPED_TRACE(lang);
    // The lock holds for the right password too, and in both languages.
    auto res = api.login("ana@example.org", kPassword, lang);
    ASSERT_EQ(res.status, 429);
    const auto body = res.json();
    EXPECT_EQ(body["error"]["code"], "rate_limited");
    EXPECT_NE(body["message"].get<std::string>().find("1m"), std::string::npos) << body["message"];
    // Retry-After gives the wait in seconds: above 0 and at most a minute.
    const int retry_after = std::stoi(res.header("retry-after"));
    EXPECT_GT(retry_after, 0);
    EXPECT_LE(retry_after, 60);
  }
  // rfind(…, 0) == 0 is a starts-with test on the French message.
  EXPECT_EQ(api.login("ana@example.org", kPassword, "fr").json()["message"].get<std::string>().rfind("Trop de", 0), 0u);

  // Another account from the same address is not locked by these five.
  api.create_user("ben@example.org");
  // The lock belongs to one account, so a different account still signs in.
  EXPECT_EQ(api.login("ben@example.org").status, 200);

  // Once the lock has passed, the right password works again.
  server.db().execute("UPDATE auth_throttles SET locked_until = ?", {"2000-01-01T00:00:00.000Z"});
  // Once every locked_until lies in the past, the lock no longer applies.
  EXPECT_EQ(api.login("ana@example.org").status, 200);
}

TEST_F(SignInTest, RefreshRotatesAndAReusedTokenEndsTheSession) {
  api.create_user("ana@example.org");
  const auto first = api.session("ana@example.org");

  auto renewed = api.refresh(first["refresh_token"]);
  ASSERT_EQ(renewed.status, 200) << renewed.body;
  const auto second = renewed.json();  // top level, not wrapped in data
  ASSERT_TRUE(second["refresh_token"].is_string());
  // Each renewal issues a new refresh token.
  EXPECT_NE(second["refresh_token"], first["refresh_token"]);
  EXPECT_EQ(api.get("/api/users/me", second["access_token"]).status, 200);

  // The first token again: someone holds a copy, so the whole family ends.
  EXPECT_EQ(api.refresh(first["refresh_token"]).status, 401);
  // The token issued by the renewal is refused as well, along with its access token. Reuse ends
  // the whole chain, not just the old token.
  EXPECT_EQ(api.refresh(second["refresh_token"]).status, 401);
  EXPECT_EQ(api.get("/api/users/me", second["access_token"]).status, 401);

  // Another sign-in is a session of its own and still works.
  const auto other = api.session("ana@example.org");
  // A separate sign-in has its own chain and is not touched.
  EXPECT_EQ(api.refresh(other["refresh_token"]).status, 200);
}

TEST_F(SignInTest, RefreshReadsTheCookieWhenNoTokenIsSent) {
  api.create_user("ana@example.org");
  auto login = api.login("ana@example.org");
  // cookie_value takes the matwise_refresh value from the Set-Cookie header.
  const auto cookie = cookie_value(login, "matwise_refresh");
  ASSERT_FALSE(cookie.empty());
  // No token in the body. Another cookie comes first, so the server must pick the named one out of
  // the header.
  auto res = api.http().post_json("/api/auth/refresh", "{}", {{"Cookie", "theme=dark; matwise_refresh=" + cookie}});
  ASSERT_EQ(res.status, 200) << res.body;
  // The new refresh token travels in the cookie only: no page script reads it.
  const auto body = res.json();
  EXPECT_FALSE(body.contains("refresh_token")) << res.body;
  EXPECT_TRUE(body["access_token"].is_string());
  const auto renewed = cookie_value(res, "matwise_refresh");
  EXPECT_FALSE(renewed.empty());
  EXPECT_NE(renewed, cookie);
  // The new token appears nowhere in the body, only in Set-Cookie.
  EXPECT_EQ(res.body.find(renewed), std::string::npos);
  EXPECT_EQ(api.http().post_json("/api/auth/refresh", "{}", {{"Cookie", "matwise_refresh=" + renewed}}).status, 200);
  // Neither a cookie nor a token in the body means no renewal.
  EXPECT_EQ(api.http().post_json("/api/auth/refresh", "{}").status, 401);
}

TEST_F(SignInTest, LogoutEndsTheSession) {
  api.create_user("ana@example.org");
  const auto session = api.session("ana@example.org");
  auto res = api.post("/api/auth/logout", session["access_token"]);
  ASSERT_EQ(res.status, 200);
  // Logout also expires the refresh cookie.
  EXPECT_NE(res.header("set-cookie").find("Max-Age=0"), std::string::npos);
  EXPECT_EQ(api.refresh(session["refresh_token"]).status, 401);
  EXPECT_EQ(api.get("/api/users/me", session["access_token"]).status, 401);
}

// The client signs out with whatever it still holds: after a quarter of an
// hour away its access token has run out, yet the session must still end.
TEST_F(SignInTest, LogoutEndsTheSessionWhateverProofIsLeft) {
  // create_user answers the account id, used below as the token subject.
  const auto id = api.create_user("ana@example.org");
  // The same secret the server loads from its data directory, so tokens signed here pass the
  // signature check.
  const auto secret = config::load_token_secret(server.settings().data_dir);
  struct Case {
    const char* name;
    bool expired_bearer;
    bool cookie;
  };
  const Case cases[] = {
      {"expired access token", true, false},
      {"expired access token and the refresh cookie", true, true},
      {"refresh cookie alone", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto session = api.session("ana@example.org");
    // Each iteration signs in anew, so the highest id is the session just made.
    const auto sid = server.db().query_one("SELECT MAX(id) AS id FROM auth_sessions")->int64("id");
    const auto now = auth::unix_now();
    std::vector<std::pair<std::string, std::string>> headers;
    if (c.expired_bearer) {
      headers.emplace_back("Authorization",
                           "Bearer " + auth::sign_access_token({id, sid, now - 1000, now - 100}, secret));
    }
    if (c.cookie) headers.emplace_back("Cookie", "matwise_refresh=" + session["refresh_token"].get<std::string>());
    auto res = api.http().post_json("/api/auth/logout", "{}", headers);
    ASSERT_EQ(res.status, 200) << res.body;
    // Whichever proof was sent, the session is gone afterwards.
    EXPECT_EQ(api.refresh(session["refresh_token"]).status, 401);
  }
}

TEST_F(SignInTest, AccessTokensThatMustNotPass) {
  const auto id = api.create_user("ana@example.org");
  const auto session = api.session("ana@example.org");
  const auto secret = config::load_token_secret(server.settings().data_dir);
  // Only one session exists at this point, so the query finds it.
  const auto sid = server.db().query_one("SELECT id FROM auth_sessions")->int64("id");
  const auto now = auth::unix_now();
  const auto good = session["access_token"].get<std::string>();
  // Replaces the middle segment between the first and last dots with a new payload. The original
  // header and signature are kept, so the signature no longer matches.
  auto swap_payload = [&](const std::string& payload) {
    const auto a = good.find('.'), b = good.rfind('.');
    return good.substr(0, a + 1) + auth::base64url_encode(payload) + good.substr(b);
  };

  // Each token below fails a different check: expiry, key, payload integrity, signature presence,
  // header algorithm, token kind or format. The refresh token is sent as a bearer to show the two
  // kinds are not interchangeable.
  const std::pair<const char*, std::string> cases[] = {
      {"expired", auth::sign_access_token({id, sid, now - 1000, now - 100}, secret)},
      {"signed with another key", auth::sign_access_token({id, sid, now, now + 900}, std::string(32, 'k'))},
      {"payload changed", swap_payload(R"({"exp":9999999999,"iat":0,"sid":)" + std::to_string(sid) + R"(,"sub":"1"})")},
      {"no signature", good.substr(0, good.rfind('.') + 1)},
      {"algorithm none", auth::base64url_encode(R"({"alg":"none","typ":"JWT"})") + good.substr(good.find('.'))},
      {"refresh token", session["refresh_token"].get<std::string>()},
      {"garbage", "not-a-token"},
  };
  for (const auto& [name, token] : cases) EXPECT_EQ(api.get("/api/users/me", token).status, 401) << name;
  // A request with no Authorization header at all is refused too.
  EXPECT_EQ(api.http().get("/api/users/me").status, 401);

  // The real one works until its account is deleted.
  EXPECT_EQ(api.get("/api/users/me", good).status, 200);
  // Setting deleted_at makes a still-valid token fail. The account is checked on each request, not
  // only when the token is signed.
  server.db().execute("UPDATE users SET deleted_at = ? WHERE id = ?", {"2024-01-01T00:00:00.000Z", id});
  EXPECT_EQ(api.get("/api/users/me", good).status, 401);
}

// The client keeps the user of the sign-in answer until its next refresh:
// it must be the record GET /api/users/me gives, memberships included.
TEST(SignInUserTest, TheSignedInUserIsTheSameRecordAsUsersMe) {
  TestServer server;
  // The academy fixture supplies a professor with one membership in its academy.
  AcademyFixture f{server};
  const auto login = f.api.login("professor@example.org");
  ASSERT_EQ(login.status, 200) << login.body;
  const auto signed_in = login.json()["data"]["user"];
  // The user in the login answer must equal the /api/users/me record field for field.
  EXPECT_EQ(signed_in, f.get("/api/users/me", f.professor).json()["data"]);
  ASSERT_EQ(signed_in["user_roles"].size(), 1u);
  // The single role is in the fixture's academy.
  EXPECT_EQ(signed_in["user_roles"][0]["academy_id"], f.academy);
}

}  // namespace
}  // namespace matwise::test
