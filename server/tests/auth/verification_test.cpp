/*
 * Tests email verification through mails the test server writes. sent_mails reads them back, a
 * regex pulls the id and token from the latest link, and the verify endpoint is called with them.
 * The tests cover one-time use, the message codes a screen reads, resend answering alike for
 * unknown addresses and voiding older links, a daily allowance per account, and a per-address
 * resend lock.
 */
#include <gtest/gtest.h>

#include <regex>

#include "auth/outbox_files.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class VerificationTest : public ::testing::Test {
 protected:
  // Mails in the order sent, so back() is the latest.
  std::vector<std::string> mails() const { return sent_mails(server); }

  // id and token of the verification link in the latest mail.
  std::pair<std::string, std::string> latest_link() const {
    const auto all = mails();
    EXPECT_FALSE(all.empty());
    // EXPECT_FALSE only records the failure, so return early rather than call back() on an empty
    // vector.
    if (all.empty()) return {};
    std::smatch m;
    // The link must carry a numeric id and a token of base64url characters.
    const std::regex link(R"(http://127\.0\.0\.1:8080/verify-email\?id=(\d+)&token=([A-Za-z0-9_-]+))");
    EXPECT_TRUE(std::regex_search(all.back(), m, link)) << all.back();
    // If the search failed, the unmatched groups read as empty strings.
    return {m[1], m[2]};
  }

  HttpResponse verify(const std::string& id, const std::string& token) const {
    // The language is fixed to fr, and the assertions read codes, not translated text.
    return api.http().get("/api/auth/verify-email?id=" + id + "&token=" + token + "&lang=fr");
  }

  HttpResponse send(const std::string& email) const {
    // Needs no session: only an address is sent.
    return api.http().post_json("/api/auth/send-verification", json{{"email", email}}.dump());
  }

  TestServer server;
  AccountClient api{server};
};

TEST_F(VerificationTest, SignUpMailsALinkThatVerifiesOnce) {
  // Signs up in French, which the mail's greeting follows.
  auto signup = api.signup({{"firstName", "Léa"}, {"lastname", "Martin"}, {"email", "lea@example.org"},
                            {"password", kPassword}}, "fr");
  ASSERT_EQ(signup.status, 201) << signup.body;
  const auto mail = mails().back();
  EXPECT_NE(mail.find("To: lea@example.org"), std::string::npos);
  EXPECT_NE(mail.find("Bonjour Léa"), std::string::npos);  // the sign-up's language

  const auto [id, token] = latest_link();
  auto ok = verify(id, token);
  ASSERT_EQ(ok.status, 200) << ok.body;
  EXPECT_EQ(ok.json()["data"]["verified"], true);
  const auto session = api.session("lea@example.org");
  // Signing in after verification shows the account verified.
  EXPECT_EQ(api.get("/api/users/me", session["access_token"]).json()["data"]["status"], "verified");

  // The screen maps the message itself to its text.
  auto twice = verify(id, token);
  EXPECT_EQ(twice.status, 400);
  // The same code comes both as message and as error code.
  EXPECT_EQ(twice.json()["message"], "already_used");
  EXPECT_EQ(twice.json()["error"]["code"], "already_used");
}

TEST_F(VerificationTest, BrokenLinksAnswerTheCodesTheScreenReads) {
  api.signup({{"firstName", "Léa"}, {"lastname", "Martin"}, {"email", "lea@example.org"}, {"password", kPassword}});
  const auto [id, token] = latest_link();
  // An altered token, an unknown id and a non-numeric id each answer their own code. An id that is
  // not a number reads as not found rather than as an error.
  EXPECT_EQ(verify(id, token + "x").json()["message"], "invalid_token");
  EXPECT_EQ(verify("999999", token).json()["message"], "verification_not_found");
  EXPECT_EQ(verify("abc", token).json()["message"], "verification_not_found");
  server.db().execute("UPDATE account_tokens SET expires_at = ?", {"2000-01-01T00:00:00.000Z"});
  // An expires_at in the past reads as expired even for the right token.
  EXPECT_EQ(verify(id, token).json()["message"], "expired");
}

TEST_F(VerificationTest, ResendAnswersAlikeForUnknownAddressesAndVoidsTheOldLink) {
  api.signup({{"firstName", "Léa"}, {"lastname", "Martin"}, {"email", "lea@example.org"}, {"password", kPassword}});
  const auto first = latest_link();

  // The lookup ignores case, as at sign-up.
  auto known = send("LEA@example.org");
  auto unknown = send("nobody@example.org");
  ASSERT_EQ(known.status, 200);
  // The same body for known and unknown addresses, so callers cannot probe for accounts.
  EXPECT_EQ(known.body, unknown.body);
  EXPECT_EQ(mails().size(), 2u);  // sign-up and the resend; nothing for the unknown address

  // The older link is void: it reads as expired.
  EXPECT_EQ(verify(first.first, first.second).json()["message"], "expired");
  const auto second = latest_link();
  // Only the newest link verifies.
  EXPECT_EQ(verify(second.first, second.second).status, 200);

  // A verified address gets no more links.
  EXPECT_EQ(send("lea@example.org").status, 200);
  // No mail for an already verified address, yet the answer is still 200.
  EXPECT_EQ(mails().size(), 2u);
}

TEST_F(VerificationTest, ADayHoldsTheSignUpLinkAndThreeResends) {
  api.signup({{"firstName", "Léa"}, {"lastname", "Martin"}, {"email", "lea@example.org"}, {"password", kPassword}});
  // All four resends answer 200, but only three send mail. Together with the sign-up that makes
  // four.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(send("lea@example.org").status, 200) << i;
  EXPECT_EQ(mails().size(), 4u);
  // A day later the allowance is back.
  server.db().execute("UPDATE account_tokens SET created_at = ?", {"2000-01-01T00:00:00.000Z"});
  // With every token's created_at far in the past, none counts against the day, so a new mail goes
  // out.
  EXPECT_EQ(send("lea@example.org").status, 200);
  EXPECT_EQ(mails().size(), 5u);
}

TEST_F(VerificationTest, ResendIsLimitedPerAddress) {
  // The per-address lock counts requests even for an address with no account. The sixth request is
  // refused.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(send("nobody@example.org").status, 200) << i;
  auto locked = send("nobody@example.org");
  EXPECT_EQ(locked.status, 429);
  // An hour's lock, less the moments the test took.
  EXPECT_TRUE(std::regex_search(locked.json()["message"].get<std::string>(), std::regex(R"(1h|59m)")))
      << locked.body;
}

}  // namespace
}  // namespace matwise::test
