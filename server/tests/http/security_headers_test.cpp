/*
 * Checks the security headers on the test server's answers. It covers the Content-Security-Policy
 * of the client document, with its inline-style hashes and a connect-src built from the Host
 * header. It also covers the headers every answer carries, and Cache-Control no-store on answers
 * to requests that bear credentials. The local directives helper splits a policy into a map so
 * each directive is compared on its own, and the fixture starts a fresh TestServer with a client
 * for each test. The last test calls http::inline_style_hashes directly on HTML strings.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "http/static_files.hpp"
#include "support/test_server.hpp"

namespace matwise::test {
namespace {

// The policy's directives by name ("style-src" -> "'self' 'sha256-…'").
std::map<std::string, std::string> directives(const std::string& policy) {
  // Splits on ';', drops the leading spaces of each piece, and maps the text before the first
  // space to the rest. For example, "default-src 'self'; img-src 'self' data:" gives default-src
  // -> "'self'" and img-src -> "'self' data:". A directive with no value maps to "", a repeated
  // name keeps its last value, and an empty policy gives an empty map. A trailing ';' moves pos to
  // the end, so it adds no entry.
  std::map<std::string, std::string> out;
  std::size_t pos = 0;
  while (pos < policy.size()) {
    auto end = policy.find(';', pos);
    if (end == std::string::npos) end = policy.size();
    auto item = policy.substr(pos, end - pos);
    item.erase(0, item.find_first_not_of(' '));
    const auto space = item.find(' ');
    out[item.substr(0, space)] = space == std::string::npos ? "" : item.substr(space + 1);
    pos = end + 1;
  }
  return out;
}

class SecurityHeadersTest : public ::testing::Test {
 protected:
  // The policy of the document as asked for with this Host header.
  std::map<std::string, std::string> document_policy(const std::string& path, const std::string& host) {
    // A raw request sends the Host header exactly as given, including values with spaces, quotes
    // or ';' that the next test needs. EXPECT_EQ is used here because gtest's ASSERT macros only
    // work in functions returning void.
    auto res = client.raw("GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(res.status, 200);
    return directives(res.header("content-security-policy"));
  }

  // Members are built in declaration order, so the server exists before client is taken from it.
  TestServer server;
  HttpClient client = server.client();
};

// The document is rewritten before any request, so the policy's style hash must follow the file as
// it is now on disk.
TEST_F(SecurityHeadersTest, ClientDocumentAllowsOnlyItsOwnScriptsAndStyles) {
  // The build writes its base styles into the document; only their hash may apply.
  std::ofstream(server.client_dir() / "index.html")
      << "<!doctype html><html><head><style id=\"base\">body{margin:0}</style>"
         "<script type=\"module\" src=\"/assets/index-3f2a9c.js\"></script></head></html>";

  // The root, the file by name and a client route without a file must all get the same document
  // policy.
  for (const char* path : {"/", "/index.html", "/owner/classes/12"}) {
    SCOPED_TRACE(path);
    auto csp = document_policy(path, "app.example.com:8443");
    EXPECT_EQ(csp["default-src"], "'self'");
    EXPECT_EQ(csp["script-src"], "'self'");
    // This hash is the one InlineStyleHashesTest expects for the text body{margin:0}, the content
    // of the style element written above. The script is loaded by src, so it needs no hash.
    EXPECT_EQ(csp["style-src"], "'self' 'sha256-IAdwN3biDCQ3brrgp1m8kBEsPQYyqfREKOEfeoREopc='");
    EXPECT_EQ(csp["img-src"], "'self' data: blob:");
    EXPECT_EQ(csp["font-src"], "'self'");
    // Both the ws and wss origins are built from the Host value as sent, port included.
    EXPECT_EQ(csp["connect-src"], "'self' ws://app.example.com:8443 wss://app.example.com:8443");
    EXPECT_EQ(csp["object-src"], "'none'");
    EXPECT_EQ(csp["base-uri"], "'none'");
    EXPECT_EQ(csp["form-action"], "'self'");
    EXPECT_EQ(csp["frame-ancestors"], "'none'");
    // Exactly these ten directives are expected, so any added directive fails the test.
    EXPECT_EQ(csp.size(), 10u);
  }
}

TEST_F(SecurityHeadersTest, HostThatIsNotAPlainHostStaysOutOfThePolicy) {
  // Each host has a ';', a space, a quote, or nothing. If copied verbatim, the first would append
  // its own script-src directive, so connect-src must fall back to 'self' alone.
  for (const char* host : {"evil.example; script-src *", "a b", "x'y", ""}) {
    SCOPED_TRACE(host);
    auto csp = document_policy("/", host);
    EXPECT_EQ(csp["connect-src"], "'self'");
    EXPECT_EQ(csp["script-src"], "'self'");
  }
}

// The headers are checked on the document, on assets found and missing, and on API answers of
// success, failure and wrong method.
TEST_F(SecurityHeadersTest, EveryAnswerRefusesSniffingReferrerAndFraming) {
  struct Case {
    const char* name;
    const char* method;
    const char* target;
    int status;
    const char* policy;  // expected Content-Security-Policy, or "" for the document's
  };
  const Case cases[] = {
      {"document", "GET", "/", 200, ""},
      {"hashed asset", "GET", "/assets/index-3f2a9c.js", 200, "frame-ancestors 'none'"},
      {"missing asset", "GET", "/assets/gone.js", 404, "frame-ancestors 'none'"},
      {"api success", "GET", "/api/config", 200, "default-src 'none'; frame-ancestors 'none'"},
      {"api failure", "GET", "/api/nothing", 404, "default-src 'none'; frame-ancestors 'none'"},
      {"api wrong method", "DELETE", "/api/config", 405, "default-src 'none'; frame-ancestors 'none'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto res = client.request(c.method, c.target);
    EXPECT_EQ(res.status, c.status);
    EXPECT_EQ(res.header("x-content-type-options"), "nosniff");
    EXPECT_EQ(res.header("referrer-policy"), "no-referrer");
    EXPECT_EQ(res.header("x-frame-options"), "DENY");
    // For the document only frame-ancestors is compared, since its full policy is checked in the
    // first test.
    if (*c.policy) {
      EXPECT_EQ(res.header("content-security-policy"), c.policy);
    } else {
      EXPECT_EQ(directives(res.header("content-security-policy"))["frame-ancestors"], "'none'");
    }
  }
}

// Any credential, even a refused one, and the sign-in and renewal endpoints even without
// credentials must give no-store. Only the anonymous request may be cached.
TEST_F(SecurityHeadersTest, AnswersToRequestsWithCredentialsAreNeverStored) {
  struct Case {
    const char* name;
    const char* method;
    const char* target;
    std::vector<std::pair<std::string, std::string>> headers;
    bool no_store;
  };
  const std::vector<Case> cases = {
      {"anonymous", "GET", "/api/nothing", {}, false},
      {"bearer token", "GET", "/api/nothing", {{"Authorization", "Bearer anything"}}, true},
      {"refused bearer token", "GET", "/api/users/me", {{"Authorization", "Bearer forged"}}, true},
      {"refresh cookie", "GET", "/api/nothing", {{"Cookie", "matwise_refresh=abc"}}, true},
      {"sign-in without credentials", "POST", "/api/auth/login", {{"Content-Type", "application/json"}}, true},
      {"renewal without credentials", "POST", "/api/auth/refresh", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // POST requests carry an empty JSON object as their body; other methods send no body.
    auto res = client.request(c.method, c.target, c.method == std::string("POST") ? "{}" : "", c.headers);
    // The header must be exactly "no-store"; the actual value is printed when it differs.
    EXPECT_EQ(res.header("cache-control") == "no-store", c.no_store) << res.header("cache-control");
  }
}

// The expected result is space-separated quoted sha256 tokens in document order, or "" when
// nothing is hashed. The tag name is matched without regard to case and may carry attributes, and
// a style element that never closes adds nothing.
TEST(InlineStyleHashesTest, HashesTheTextOfEachStyleElementAsABrowserDoes) {
  struct Case {
    const char* name;
    std::string html;
    std::string expected;
  };
  const std::string margin = "'sha256-IAdwN3biDCQ3brrgp1m8kBEsPQYyqfREKOEfeoREopc='";
  const std::string lines = "'sha256-oBGoy4fqpzJGD2BVsBlPdztVqCO20GduTBoMPUTuRHg='";  // "\nb{x:1}\n"
  const std::vector<Case> cases = {
      {"none", "<html><link rel=stylesheet href=/a.css></html>", ""},
      {"plain", "<style>body{margin:0}</style>", margin},
      {"attributes and upper case", "<STYLE id=\"base\" media=all>body{margin:0}</Style >", margin},
      {"CR LF and lone CR read as LF", "<style>\r\nb{x:1}\r</style>", lines},
      {"two elements", "<style>body{margin:0}</style><p><style>\nb{x:1}\n</style>", margin + " " + lines},
      {"empty", "<style></style>", "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='"},
      {"other element names", "<styles>x</styles><style-x>y</style-x>", ""},
      {"never closed", "<style>body{margin:0}", ""},
      {"open tag never ended", "<style", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(http::inline_style_hashes(c.html), c.expected);
  }
}

}  // namespace
}  // namespace matwise::test
