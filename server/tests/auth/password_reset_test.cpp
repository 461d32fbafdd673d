/*
 * Tests the forgotten-password flow over HTTP. forgot() requests a link in a chosen language,
 * latest_link() takes the e-mail and token from the newest mail the server wrote, and reset()
 * sends them back with a new password. The tests cover one-time links that end old sessions, the
 * error codes for bad links and weak passwords, the second factor staying on after a reset, and a
 * limit on requests per address.
 */
#include <gtest/gtest.h>

#include <regex>

#include "auth/outbox_files.hpp"
#include "auth/sessions.hpp"
#include "auth/totp.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

// Strong enough to pass the password rules, as the successful resets show.
constexpr const char* kNewPassword = "Kimura-Grip-2041!";

class PasswordResetTest : public ::testing::Test {
 protected:
  HttpResponse forgot(const std::string& email, const std::string& lang = "en") const {
    // The mail's language comes from the lang query parameter.
    return api.http().post_json("/api/auth/forgot-password?lang=" + lang, json{{"email", email}}.dump());
  }

  HttpResponse reset(const std::string& email, const std::string& token, const std::string& password) const {
    // Answers are asked for in French; tests compare only the message codes, which do not change
    // with language.
    return api.http().post_json("/api/auth/reset-password?lang=fr",
                                json{{"email", email}, {"token", token}, {"password", password}}.dump());
  }

  // The e-mail (decoded) and token of the reset link in the latest mail.
  std::pair<std::string, std::string> latest_link() const {
    const auto all = sent_mails(server);
    EXPECT_FALSE(all.empty());
    // With no mail, returns empty strings after the failed expectation.
    if (all.empty()) return {};
    std::smatch m;
    // The e-mail in the link is percent-encoded, and the token uses letters, digits, '-' and '_'.
    const std::regex link(R"(http://127\.0\.0\.1:8080/reset-password\?email=([A-Za-z0-9.%_-]+)&token=([A-Za-z0-9_-]+))");
    EXPECT_TRUE(std::regex_search(all.back(), m, link)) << all.back();
    return {std::regex_replace(m[1].str(), std::regex("%40"), "@"), m[2]};
  }

  TestServer server;
  AccountClient api{server};
};

TEST_F(PasswordResetTest, ALinkSetsANewPasswordOnceAndEndsEverySession) {
  api.create_user("ana@example.org");
  const auto old_session = api.session("ana@example.org");

  // The upper-case address still finds ana, and the unknown address gets a byte-identical answer,
  // so the reply does not reveal whether an account exists.
  auto known = forgot("ANA@example.org", "fr");
  auto unknown = forgot("nobody@example.org", "fr");
  ASSERT_EQ(known.status, 200) << known.body;
  EXPECT_EQ(known.body, unknown.body);
  EXPECT_EQ(known.json()["data"]["success"], true);
  const auto mails = sent_mails(server);
  ASSERT_EQ(mails.size(), 1u);  // nothing for the unknown address
  // The mail is multipart/alternative and includes an HTML part.
  EXPECT_NE(mails[0].find("multipart/alternative"), std::string::npos);
  EXPECT_NE(mails[0].find("text/html"), std::string::npos);

  const auto [email, token] = latest_link();
  EXPECT_EQ(email, "ana@example.org");
  auto ok = reset(email, token, kNewPassword);
  ASSERT_EQ(ok.status, 200) << ok.body;

  EXPECT_EQ(api.login("ana@example.org", kPassword).status, 401);
  EXPECT_EQ(api.login("ana@example.org", kNewPassword).status, 200);
  // The reset ended the old session's access and refresh tokens.
  EXPECT_EQ(api.get("/api/users/me", old_session["access_token"]).status, 401);
  EXPECT_EQ(api.refresh(old_session["refresh_token"]).status, 401);

  auto twice = reset(email, token, "Another-Pass-77!");
  EXPECT_EQ(twice.status, 400);
  // A spent link answers already_used.
  EXPECT_EQ(twice.json()["message"], "already_used");
}

TEST_F(PasswordResetTest, BadLinksAndWeakPasswordsAnswerTheCodesTheScreenReads) {
  api.create_user("ana@example.org");
  api.create_user("bruno@example.org");
  forgot("ana@example.org");
  const auto [email, token] = latest_link();

  const struct {
    std::string email, token, password, code;
  } cases[] = {
      {email, token + "x", kNewPassword, "invalid_token"},
      {"bruno@example.org", token, kNewPassword, "invalid_token"},  // another account's address
      {email, "", kNewPassword, "invalid_token"},
      {email, token, "Short1!", "weak_password"},
      {email, token, "Password123", "weak_password"},  // on the common-password list
  };
  // Each case must answer 400 with its code in message; the last case shows the common-password
  // list also applies on reset.
  for (const auto& c : cases) {
    auto res = reset(c.email, c.token, c.password);
    EXPECT_EQ(res.status, 400) << c.code << " " << res.body;
    EXPECT_EQ(res.json()["message"], c.code) << res.body;
  }

  // None of these spent the link; a newer one voids it.
  forgot("ana@example.org");
  // A newer request voids the earlier link, which now reads as expired.
  EXPECT_EQ(reset(email, token, kNewPassword).json()["message"], "expired");
  const auto newer = latest_link();
  // Pushes every reset token's expiry into the past so the newer link expires too.
  server.db().execute("UPDATE account_tokens SET expires_at = ? WHERE purpose = 'reset_password'",
                      {"2000-01-01T00:00:00.000Z"});
  EXPECT_EQ(reset(newer.first, newer.second, kNewPassword).json()["message"], "expired");
}

TEST_F(PasswordResetTest, TheSecondFactorStaysOn) {
  api.create_user("ana@example.org");
  const auto access = api.session("ana@example.org")["access_token"].get<std::string>();
  const auto setup = api.post("/api/auth/mfa/setup", access).json()["data"];
  const auto secret = *auth::totp::base32_decode(setup["secret"].get<std::string>());
  const auto code = auth::totp::code_at(secret, auth::unix_now());
  ASSERT_EQ(api.post("/api/auth/mfa/verify-setup", access, {{"password", kPassword}, {"code", code}}).status, 200);

  forgot("ana@example.org");
  const auto [email, token] = latest_link();
  ASSERT_EQ(reset(email, token, kNewPassword).status, 200);
  const auto login = api.login("ana@example.org", kNewPassword).json()["data"];
  // The reset changed the password but left the second factor on.
  EXPECT_EQ(login["mfa_required"], true);
  EXPECT_FALSE(login.contains("access_token"));
}

TEST_F(PasswordResetTest, RequestsAreLimitedPerAddress) {
  // Five requests pass, even for an unknown address; the sixth is refused with 429 and a
  // Retry-After header.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(forgot("nobody@example.org").status, 200) << i;
  auto locked = forgot("nobody@example.org");
  EXPECT_EQ(locked.status, 429);
  EXPECT_FALSE(locked.header("retry-after").empty());
}

}  // namespace
}  // namespace matwise::test
