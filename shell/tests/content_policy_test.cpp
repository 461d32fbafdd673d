#include "core/content_policy.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace matwise {
namespace {

std::string directive(const std::string& policy, const std::string& name) {
  const auto at = policy.find(name + " ");
  if (at == std::string::npos) return "(missing)";
  const auto end = policy.find(';', at);
  return policy.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(ContentPolicyTest, ApiOriginFollowsTheClientsBuildSetting) {
  struct Case {
    const char* setting;
    const char* origin;
  };
  const Case cases[] = {
      {"", "http://127.0.0.1:8080"},  // the client's default inside the desktop program
      {"  \n", "http://127.0.0.1:8080"},
      {"https://api.matwise.example/", "https://api.matwise.example"},
      {" HTTPS://API.Matwise.example:443/v1 ", "https://api.matwise.example"},
      {"http://10.0.0.5:9000", "http://10.0.0.5:9000"},
  };
  for (const Case& c : cases) EXPECT_EQ(client_api_origin(c.setting), c.origin) << c.setting;
  for (const char* bad : {"api.matwise.example", "ftp://api.matwise.example", "https://user@evil.example"}) {
    EXPECT_THROW(client_api_origin(bad), std::invalid_argument) << bad;
  }
}

TEST(ContentPolicyTest, DocumentPolicyAllowsOnlyOurOwnCodeAndTheApi) {
  const std::string policy = content_security_policy("https://api.matwise.example", "<!doctype html><div id=root>");
  EXPECT_EQ(directive(policy, "default-src"), "default-src 'self'");
  EXPECT_EQ(directive(policy, "script-src"), "script-src 'self'");
  EXPECT_EQ(directive(policy, "style-src"), "style-src 'self'");
  EXPECT_EQ(directive(policy, "img-src"), "img-src 'self' data: blob: https://api.matwise.example");
  EXPECT_EQ(directive(policy, "connect-src"),
            "connect-src 'self' https://api.matwise.example wss://api.matwise.example");
  EXPECT_EQ(directive(policy, "frame-ancestors"), "frame-ancestors 'none'");
  EXPECT_EQ(directive(policy, "object-src"), "object-src 'none'");
  EXPECT_EQ(directive(policy, "base-uri"), "base-uri 'none'");
  EXPECT_EQ(policy.find("unsafe"), std::string::npos) << policy;

  EXPECT_EQ(directive(content_security_policy("http://127.0.0.1:8080", ""), "connect-src"),
            "connect-src 'self' http://127.0.0.1:8080 ws://127.0.0.1:8080");
}

TEST(ContentPolicyTest, InlineStylesOfTheDocumentAreAllowedByTheirHashesAlone) {
  // Hashes over the element's text exactly as written, whitespace included.
  const std::string document =
      "<!doctype html><head><link rel=stylesheet href=/a.css><STYLE id=\"base\">body{margin:0}</STYLE>"
      "<style>\n  p{color:red}\n</style><style>body{margin:0}</style></head><body><stylesheet-like></body>";
  EXPECT_EQ(directive(content_security_policy("http://127.0.0.1:8080", document), "style-src"),
            "style-src 'self' 'sha256-IAdwN3biDCQ3brrgp1m8kBEsPQYyqfREKOEfeoREopc=' "
            "'sha256-oxtzxpY8Qjbs4DyznOQLKcFS96bYJO1eUkFciKTQll8='");
  // An unclosed element allows nothing.
  EXPECT_EQ(directive(content_security_policy("http://127.0.0.1:8080", "<style>body{"), "style-src"),
            "style-src 'self'");
}

TEST(ContentPolicyTest, EveryAnswerKeepsItsReferrerAndDocumentsCarryThePolicy) {
  const ResponsePolicy policy("http://127.0.0.1:8080");
  const auto has = [](const std::vector<Header>& headers, const char* name) {
    return std::any_of(headers.begin(), headers.end(), [&](const Header& h) { return h.first == name; });
  };
  const auto document = policy.headers_for("text/html; charset=utf-8", "<!doctype html>");
  const auto script = policy.headers_for("text/javascript; charset=utf-8", "console.log(1)");
  for (const auto* headers : {&document, &script}) {
    EXPECT_TRUE(std::find(headers->begin(), headers->end(), Header{"Referrer-Policy", "no-referrer"}) !=
                headers->end());
    EXPECT_TRUE(std::find(headers->begin(), headers->end(), Header{"X-Content-Type-Options", "nosniff"}) !=
                headers->end());
  }
  EXPECT_TRUE(has(document, "Content-Security-Policy"));
  EXPECT_FALSE(has(script, "Content-Security-Policy"));
}

}  // namespace
}  // namespace matwise
