#include <gtest/gtest.h>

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
    access = api.session("ana@example.org")["access_token"];
  }

  // Sets up and enables the second factor; answers the set-up payload.
  json enable() {
    auto setup = api.post("/api/auth/mfa/setup", access);
    EXPECT_EQ(setup.status, 200) << setup.body;
    auto data = setup.json()["data"];
    secret = *auth::totp::base32_decode(data["secret"].get<std::string>());
    setup_code = code(0);
    auto verified = api.post("/api/auth/mfa/verify-setup", access, {{"code", setup_code}});
    EXPECT_EQ(verified.status, 200) << verified.body;
    return data;
  }

  // The code of the step `offset` steps from now, as an authenticator shows it.
  std::string code(int offset) const {
    return auth::totp::code_at(secret, auth::unix_now() + offset * auth::totp::kStepSeconds);
  }

  std::string challenge() {
    auto res = api.login("ana@example.org");
    EXPECT_EQ(res.status, 200) << res.body;
    const auto data = res.json()["data"];
    EXPECT_EQ(data["mfa_required"], true);
    EXPECT_FALSE(data.contains("access_token"));
    EXPECT_TRUE(res.header("set-cookie").empty());
    return data["challenge_token"];
  }

  HttpResponse verify(const std::string& challenge_token, const std::string& mfa_code) {
    return api.http().post_json("/api/auth/login/verify-mfa",
                                json{{"challenge_token", challenge_token}, {"mfa_code", mfa_code}}.dump());
  }

  bool mfa_enabled() { return api.get("/api/auth/mfa/status", access).json()["data"]["mfa_enabled"]; }

  TestServer server;
  AccountClient api{server};
  std::string access;
  std::string secret;
  std::string setup_code;  // the code that confirmed the set-up
};

TEST_F(MfaTest, SetUpIsInertUntilACodeConfirmsIt) {
  auto setup = api.post("/api/auth/mfa/setup", access);
  ASSERT_EQ(setup.status, 200) << setup.body;
  const auto data = setup.json()["data"];
  EXPECT_TRUE(data["qr_code_url"].get<std::string>().starts_with("data:image/svg+xml;base64,"));
  ASSERT_EQ(data["backup_codes"].size(), 8u);
  for (const auto& c : data["backup_codes"]) EXPECT_EQ(c.get<std::string>().find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(data["backup_codes"][0].get<std::string>().size(), 8u);
  // Only ciphertext and hashes are stored.
  EXPECT_EQ(server.db().query_one("SELECT secret_enc FROM mfa_settings")->text("secret_enc").find(data["secret"].get<std::string>()),
            std::string::npos);
  EXPECT_FALSE(server.db().query_one("SELECT id FROM mfa_backup_codes WHERE code_hash = ?", {data["backup_codes"][0].get<std::string>()}));

  EXPECT_FALSE(mfa_enabled());
  EXPECT_EQ(api.login("ana@example.org").json()["data"].contains("access_token"), true);

  secret = *auth::totp::base32_decode(data["secret"].get<std::string>());
  auto wrong = api.post("/api/auth/mfa/verify-setup", access, {{"code", code(0) == "000000" ? "111111" : "000000"}});
  EXPECT_EQ(wrong.status, 400);
  EXPECT_EQ(wrong.json()["error"]["code"], "invalid_code");
  EXPECT_EQ(api.post("/api/auth/mfa/verify-setup", access, {{"code", code(0)}}).status, 200);
  EXPECT_TRUE(mfa_enabled());
  EXPECT_EQ(api.post("/api/auth/mfa/setup", access).status, 409);
}

TEST_F(MfaTest, LoginNeedsTheSecondFactorAndEachStepWorksOnce) {
  enable();
  const auto token = challenge();
  // The step that confirmed the set-up is spent.
  auto replay = verify(token, setup_code);
  EXPECT_EQ(replay.status, 401);
  EXPECT_EQ(replay.json()["error"]["code"], "invalid_code");

  auto ok = verify(token, code(1));
  ASSERT_EQ(ok.status, 200) << ok.body;
  const auto data = ok.json()["data"];
  EXPECT_EQ(api.get("/api/users/me", data["access_token"]).status, 200);
  EXPECT_EQ(api.refresh(data["refresh_token"]).status, 200);

  // A challenge serves once.
  EXPECT_EQ(verify(token, code(1)).json()["error"]["code"], "invalid_challenge");
  EXPECT_EQ(verify("made-up", code(1)).status, 401);
}

TEST_F(MfaTest, BackupCodeWorksOnce) {
  const auto backup = enable()["backup_codes"][3].get<std::string>();
  EXPECT_EQ(verify(challenge(), backup).status, 200);
  EXPECT_EQ(verify(challenge(), backup).status, 401);
}

TEST_F(MfaTest, ExpiredChallengeIsRefused) {
  enable();
  const auto token = challenge();
  server.db().execute("UPDATE mfa_challenges SET expires_at = ?", {"2000-01-01T00:00:00.000Z"});
  EXPECT_EQ(verify(token, code(1)).json()["error"]["code"], "invalid_challenge");
}

TEST_F(MfaTest, WrongCodesLockTheSecondFactor) {
  enable();
  const auto token = challenge();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(verify(token, "00000000").status, 401) << i;
  auto locked = verify(token, "00000000");
  EXPECT_EQ(locked.status, 429);
  EXPECT_EQ(locked.json()["error"]["code"], "rate_limited");
  EXPECT_EQ(verify(token, code(1)).status, 429);
}

TEST_F(MfaTest, DisableTakesAValidCode) {
  const auto backup = enable()["backup_codes"][0].get<std::string>();
  EXPECT_EQ(api.post("/api/auth/mfa/disable", access, {{"code", "12345678"}}).status, 400);
  EXPECT_TRUE(mfa_enabled());
  EXPECT_EQ(api.post("/api/auth/mfa/disable", access, {{"code", backup}}).status, 200);
  EXPECT_FALSE(mfa_enabled());
  EXPECT_TRUE(api.login("ana@example.org").json()["data"].contains("access_token"));
  EXPECT_EQ(api.post("/api/auth/mfa/disable", access, {{"code", backup}}).json()["error"]["code"], "mfa_not_enabled");
}

TEST_F(MfaTest, EndpointsNeedASignedInCaller) {
  for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
           {"GET", "/api/auth/mfa/status"},
           {"POST", "/api/auth/mfa/setup"},
           {"POST", "/api/auth/mfa/verify-setup"},
           {"POST", "/api/auth/mfa/disable"}}) {
    EXPECT_EQ(api.http().request(method, path, "{}", {{"Content-Type", "application/json"}}).status, 401) << path;
  }
}

}  // namespace
}  // namespace matwise::test
