/*
 * Drives the two-factor endpoints over HTTP as a signed-in user. SetUp creates ana and stores her
 * access token; enable() runs set-up, decodes the base32 secret into secret and confirms it with
 * the current code, keeping that code and the first backup code for later checks. code(offset)
 * computes an authenticator code from secret, challenge() signs in with the password and returns
 * the challenge token, and verify() answers that challenge without any bearer token. Tests call
 * enable() before challenge(), since challenge() expects a second factor to be required.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "auth/sessions.hpp"
#include "auth/totp.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class MfaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api.create_user("ana@example.org");
    // access is the bearer used for the set-up, status and disable calls.
    access = api.session("ana@example.org")["access_token"];
  }

  // Sets up and enables the second factor; answers the set-up payload.
  json enable() {
    auto setup = api.post("/api/auth/mfa/setup", access);
    EXPECT_EQ(setup.status, 200) << setup.body;
    auto data = setup.json()["data"];
    secret = *auth::totp::base32_decode(data["secret"].get<std::string>());
    // code(0) is the current step; keeping it lets a test show that the step which confirmed
    // set-up cannot then sign anyone in.
    setup_code = code(0);
    backup_code = data["backup_codes"][0];
    // Confirmation needs both the password and a code; until it succeeds the factor stays off.
    auto verified = api.post("/api/auth/mfa/verify-setup", access, {{"password", kPassword}, {"code", setup_code}});
    EXPECT_EQ(verified.status, 200) << verified.body;
    return data;
  }

  // The code of the step `offset` steps from now, as an authenticator shows it.
  std::string code(int offset) const {
    // Offset 1 adds one kStepSeconds, giving the code an authenticator shows in the next step;
    // tests use code(1) because the current step may already be spent.
    return auth::totp::code_at(secret, auth::unix_now() + offset * auth::totp::kStepSeconds);
  }

  std::string challenge() {
    auto res = api.login("ana@example.org");
    EXPECT_EQ(res.status, 200) << res.body;
    const auto data = res.json()["data"];
    EXPECT_EQ(data["mfa_required"], true);
    // Before the second factor is answered, no tokens and no session cookie are handed out.
    EXPECT_FALSE(data.contains("access_token"));
    EXPECT_TRUE(res.header("set-cookie").empty());
    return data["challenge_token"];
  }

  HttpResponse verify(const std::string& challenge_token, const std::string& mfa_code) {
    return api.http().post_json("/api/auth/login/verify-mfa",
                                json{{"challenge_token", challenge_token}, {"mfa_code", mfa_code}}.dump());
  }

  // The JSON boolean converts directly to bool.
  bool mfa_enabled() { return api.get("/api/auth/mfa/status", access).json()["data"]["mfa_enabled"]; }

  TestServer server;
  AccountClient api{server};
  std::string access;
  // Raw secret decoded from the base32 set-up payload, filled by enable() or directly by tests
  // that only start set-up.
  std::string secret;
  std::string setup_code;   // the code that confirmed the set-up
  std::string backup_code;  // one of the set-up's backup codes
};

TEST_F(MfaTest, SetUpIsInertUntilACodeConfirmsIt) {
  auto setup = api.post("/api/auth/mfa/setup", access);
  ASSERT_EQ(setup.status, 200) << setup.body;
  const auto data = setup.json()["data"];
  // The QR image comes back inline as a base64 SVG data URL.
  EXPECT_TRUE(data["qr_code_url"].get<std::string>().starts_with("data:image/svg+xml;base64,"));
  ASSERT_EQ(data["backup_codes"].size(), 8u);
  // Eight backup codes, all digits; the first is checked to be eight long.
  for (const auto& c : data["backup_codes"]) EXPECT_EQ(c.get<std::string>().find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(data["backup_codes"][0].get<std::string>().size(), 8u);
  // Only ciphertext and hashes are stored.
  EXPECT_EQ(server.db().query_one("SELECT secret_enc FROM mfa_settings")->text("secret_enc").find(data["secret"].get<std::string>()),
            std::string::npos);
  // Looking the plain code up in code_hash finds nothing, so that column does not hold the code as
  // issued.
  EXPECT_FALSE(server.db().query_one("SELECT id FROM mfa_backup_codes WHERE code_hash = ?", {data["backup_codes"][0].get<std::string>()}));

  // Set-up alone leaves the factor off, and sign-in still hands out tokens directly.
  EXPECT_FALSE(mfa_enabled());
  EXPECT_EQ(api.login("ana@example.org").json()["data"].contains("access_token"), true);

  secret = *auth::totp::base32_decode(data["secret"].get<std::string>());
  // Picks a code sure to differ from the current one: 000000, or 111111 when the current code
  // happens to be 000000.
  auto wrong = api.post("/api/auth/mfa/verify-setup", access, {{"password", kPassword}, {"code", code(0) == "000000" ? "111111" : "000000"}});
  EXPECT_EQ(wrong.status, 400);
  EXPECT_EQ(wrong.json()["error"]["code"], "invalid_code");
  EXPECT_EQ(api.post("/api/auth/mfa/verify-setup", access, {{"password", kPassword}, {"code", code(0)}}).status, 200);
  EXPECT_TRUE(mfa_enabled());
  // Starting set-up again once enabled answers 409.
  EXPECT_EQ(api.post("/api/auth/mfa/setup", access).status, 409);
}

TEST_F(MfaTest, LoginNeedsTheSecondFactorAndEachStepWorksOnce) {
  enable();
  const auto token = challenge();
  // The step that confirmed the set-up is spent.
  auto replay = verify(token, setup_code);
  // Replaying the spent step is refused with 401 and invalid_code.
  EXPECT_EQ(replay.status, 401);
  EXPECT_EQ(replay.json()["error"]["code"], "invalid_code");

  // The next step's code is accepted and yields a working access token and refresh token.
  auto ok = verify(token, code(1));
  ASSERT_EQ(ok.status, 200) << ok.body;
  const auto data = ok.json()["data"];
  EXPECT_EQ(api.get("/api/users/me", data["access_token"]).status, 200);
  EXPECT_EQ(api.refresh(data["refresh_token"]).status, 200);

  // A challenge serves once.
  EXPECT_EQ(verify(token, code(1)).json()["error"]["code"], "invalid_challenge");
  // A token that was never issued is refused with 401 as well.
  EXPECT_EQ(verify("made-up", code(1)).status, 401);
}

TEST_F(MfaTest, BackupCodeWorksOnce) {
  // Uses the fourth backup code; it works on one fresh challenge and is refused on the next.
  const auto backup = enable()["backup_codes"][3].get<std::string>();
  EXPECT_EQ(verify(challenge(), backup).status, 200);
  EXPECT_EQ(verify(challenge(), backup).status, 401);
}

TEST_F(MfaTest, ExpiredChallengeIsRefused) {
  enable();
  const auto token = challenge();
  // Moves every challenge's expiry into the past; only one challenge exists at this point.
  server.db().execute("UPDATE mfa_challenges SET expires_at = ?", {"2000-01-01T00:00:00.000Z"});
  EXPECT_EQ(verify(token, code(1)).json()["error"]["code"], "invalid_challenge");
}

TEST_F(MfaTest, WrongCodesLockTheSecondFactor) {
  enable();
  const auto token = challenge();
  // Four wrong codes get 401 and the fifth starts a lock, after which even the correct code gets
  // 429.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(verify(token, "00000000").status, 401) << i;
  auto locked = verify(token, "00000000");
  EXPECT_EQ(locked.status, 429);
  EXPECT_EQ(locked.json()["error"]["code"], "rate_limited");
  EXPECT_EQ(verify(token, code(1)).status, 429);
}

TEST_F(MfaTest, DisableTakesAValidCode) {
  const auto backup = enable()["backup_codes"][0].get<std::string>();
  // A wrong code on disable answers 400, not the 401 of sign-in, and leaves the factor on.
  EXPECT_EQ(api.post("/api/auth/mfa/disable", access, {{"password", kPassword}, {"code", "12345678"}}).status, 400);
  EXPECT_TRUE(mfa_enabled());
  EXPECT_EQ(api.post("/api/auth/mfa/disable", access, {{"password", kPassword}, {"code", backup}}).status, 200);
  EXPECT_FALSE(mfa_enabled());
  EXPECT_TRUE(api.login("ana@example.org").json()["data"].contains("access_token"));
  // Disabling a second time reports mfa_not_enabled rather than a code error.
  EXPECT_EQ(api.post("/api/auth/mfa/disable", access, {{"password", kPassword}, {"code", backup}}).json()["error"]["code"], "mfa_not_enabled");
}

// Someone holding a signed-in device must not be able to switch the second
// factor on (locking the owner out) or off without the password.
TEST_F(MfaTest, TurningItOnOrOffTakesThePassword) {
  auto setup = api.post("/api/auth/mfa/setup", access).json()["data"];
  secret = *auth::totp::base32_decode(setup["secret"].get<std::string>());

  // A missing password is reported as a field error under errors.password.
  auto missing = api.post("/api/auth/mfa/verify-setup", access, {{"code", code(0)}});
  EXPECT_EQ(missing.status, 400);
  EXPECT_TRUE(missing.json()["errors"].contains("password")) << missing.body;

  auto wrong = api.post("/api/auth/mfa/verify-setup", access, {{"password", "Not-my-password-9"}, {"code", code(0)}});
  EXPECT_EQ(wrong.status, 400);
  EXPECT_EQ(wrong.json()["error"]["code"], "invalid_password");
  EXPECT_EQ(wrong.json()["errors"]["password"][0], "The password is incorrect.");
  EXPECT_FALSE(mfa_enabled());

  enable();
  // A valid code does not make up for a wrong password.
  auto off = api.post("/api/auth/mfa/disable", access, {{"password", "Not-my-password-9"}, {"code", code(1)}});
  EXPECT_EQ(off.json()["error"]["code"], "invalid_password");
  EXPECT_TRUE(mfa_enabled());
}

TEST_F(MfaTest, WrongPasswordsCountTowardsTheLock) {
  auto setup = api.post("/api/auth/mfa/setup", access).json()["data"];
  secret = *auth::totp::base32_decode(setup["secret"].get<std::string>());
  // Wrong passwords on verify-setup count towards the lock: four 400s, then 429, and the right
  // password is refused while the lock lasts.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(api.post("/api/auth/mfa/verify-setup", access, {{"password", "Wrong-pass-1"}, {"code", code(0)}}).status,
              400)
        << i;
  }
  EXPECT_EQ(api.post("/api/auth/mfa/verify-setup", access, {{"password", "Wrong-pass-1"}, {"code", code(0)}}).status,
            429);
  EXPECT_EQ(api.post("/api/auth/mfa/verify-setup", access, {{"password", kPassword}, {"code", code(0)}}).status, 429);
}

TEST_F(MfaTest, ChangesEndTheOtherSessionsAndMailTheOwner) {
  // Signed in in French on another device: mails follow the last sign-in.
  const auto other = api.login("ana@example.org", kPassword, "fr").json()["data"];
  enable();
  // The caller stays signed in; the other device must sign in again.
  EXPECT_EQ(api.get("/api/users/me", access).status, 200);
  // enable() ended the French device's access and refresh tokens while the caller's own token
  // stays valid.
  EXPECT_EQ(api.get("/api/users/me", other["access_token"]).status, 401);
  EXPECT_EQ(api.refresh(other["refresh_token"]).status, 401);

  const auto again = verify(challenge(), code(1));  // signs in in English
  ASSERT_EQ(again.status, 200) << again.body;
  const auto device = again.json()["data"];
  // backup_code was kept by enable(); disabling with it ends the English device's session but not
  // the caller's.
  EXPECT_EQ(api.post("/api/auth/mfa/disable", access, {{"password", kPassword}, {"code", backup_code}}).status, 200);
  EXPECT_EQ(api.get("/api/users/me", access).status, 200);
  EXPECT_EQ(api.get("/api/users/me", device["access_token"]).status, 401);

  // One notice per change, to the account, in the account's language.
  server.wait_for_mail();
  std::vector<std::string> mails;
  // Each file under data_dir/mail holds one written mail.
  for (const auto& e : std::filesystem::directory_iterator(server.settings().data_dir / "mail")) {
    std::stringstream text;
    text << std::ifstream(e.path()).rdbuf();
    mails.push_back(text.str());
  }
  // Exactly two mails: one for enabling and one for disabling.
  ASSERT_EQ(mails.size(), 2u);
  const auto has = [&](const std::string& part) {
    return std::count_if(mails.begin(), mails.end(), [&](const auto& m) { return m.find(part) != std::string::npos; });
  };
  EXPECT_EQ(has("To: ana@example.org"), 2);
  // The enable notice is in French and the disable notice in English, matching the language of the
  // sign-in made before each change.
  EXPECT_EQ(has("La double authentification vient d'être activée"), 1);
  EXPECT_EQ(has("Two-factor authentication has just been turned off"), 1);
}

TEST_F(MfaTest, EndpointsNeedASignedInCaller) {
  for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
           {"GET", "/api/auth/mfa/status"},
           {"POST", "/api/auth/mfa/setup"},
           {"POST", "/api/auth/mfa/verify-setup"},
           {"POST", "/api/auth/mfa/disable"}}) {
    // No bearer token and an empty JSON body: each endpoint answers 401 rather than a validation
    // error.
    EXPECT_EQ(api.http().request(method, path, "{}", {{"Content-Type", "application/json"}}).status, 401) << path;
  }
}

}  // namespace
}  // namespace matwise::test
