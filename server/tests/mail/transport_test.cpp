#include "mail/transport.hpp"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <regex>
#include <sstream>

namespace matwise::test {
namespace {

TEST(SmtpTlsTest, CredentialsNeverTravelInTheClearUnlessAllowed) {
  struct Case {
    const char* name;
    const char* url;
    bool user;
    bool allow_plaintext;
    long expected;
  };
  const Case cases[] = {
      {"smtps is TLS from the start", "smtps://mail.example:465", false, false, CURLUSESSL_ALL},
      {"smtps stays TLS when plaintext is allowed", "smtps://mail.example:465", true, true, CURLUSESSL_ALL},
      {"a user requires STARTTLS", "smtp://mail.example:587", true, false, CURLUSESSL_ALL},
      {"credentials in the URL require STARTTLS", "smtp://me:secret@mail.example:587", false, false, CURLUSESSL_ALL},
      {"an @ in the path is no credential", "smtp://mail.example:25/relay@x", false, false, CURLUSESSL_TRY},
      {"allowed plaintext still tries STARTTLS", "smtp://mail.example:587", true, true, CURLUSESSL_TRY},
      {"no credentials: STARTTLS when offered", "smtp://mail.example:25", false, false, CURLUSESSL_TRY},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mail::smtp_use_ssl(c.url, c.user, c.allow_plaintext), c.expected) << c.name;
  }
}

TEST(RenderTest, HeadersStayOneLineEach) {
  const auto text = mail::render({"lea@example.org\r\nBcc: all@example.org", "Hello\nX-Injected: 1", "Hi\n.\nbye"},
                                 "Matwise <no-reply@example.org>");
  EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos) << text;
  EXPECT_EQ(text.find("\r\nX-Injected:"), std::string::npos) << text;
  EXPECT_NE(text.find("Content-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n\r\nHi\r\n.\r\nbye"), std::string::npos) << text;
  EXPECT_NE(text.find("Subject: Hello X-Injected: 1\r\n"), std::string::npos) << text;
}

TEST(RenderTest, HtmlTravelsAsAnAlternativeToTheText) {
  const std::string html = "<p>Bonjour Léa</p>" + std::string(2000, 'x');  // longer than an SMTP line
  const auto text = mail::render({"lea@example.org", "Lien", "Bonjour Léa", html}, "no-reply@example.org");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex("boundary=\"([^\"]+)\""))) << text;
  const std::string b = "--" + m[1].str();
  const auto plain = text.find(b + "\r\nContent-Type: text/plain");
  const auto rich = text.find(b + "\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64");
  ASSERT_NE(plain, std::string::npos) << text;
  ASSERT_NE(rich, std::string::npos) << text;
  EXPECT_LT(plain, rich);  // readers show the last part they understand
  EXPECT_NE(text.find(b + "--\r\n"), std::string::npos);

  std::string encoded;
  std::size_t longest = 0;
  std::istringstream lines(text.substr(text.find("\r\n\r\n", rich) + 4));
  for (std::string line; std::getline(lines, line) && line.rfind("--", 0) != 0;) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    longest = std::max(longest, line.size());
    encoded += line;
  }
  EXPECT_LE(longest, 76u);
  std::string decoded(encoded.size(), '\0');
  std::size_t len = 0;
  ASSERT_EQ(sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), encoded.data(),
                              encoded.size(), nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL),
            0);
  decoded.resize(len);
  EXPECT_EQ(decoded, html);
}

}  // namespace
}  // namespace matwise::test
