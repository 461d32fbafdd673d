/*
 * Checks how client files are served through a TestServer: content type and cache policy per file,
 * the index document for client routes, and JSON 404s for missing assets and API paths. It also
 * covers refusal of traversal, HEAD, 405 for other methods, and files read anew after a rebuild.
 * The fixture writes a file beside the client folder so traversal attempts have something to
 * reach. MimeTest calls content_type_for directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "http/mime.hpp"
#include "support/test_server.hpp"

namespace matwise::test {
namespace {

class StaticFilesTest : public ::testing::Test {
 protected:
  // gtest runs SetUp after the fixture's constructor, so server already exists when its client_dir
  // is used.
  void SetUp() override {
    // A file just outside the client folder, which no path may reach.
    std::ofstream(server.client_dir().parent_path() / "secret.txt") << "TOP SECRET";
  }
  TestServer server;
  HttpClient client = server.client();
};

TEST_F(StaticFilesTest, ServesFilesWithTheirTypeAndCachePolicy) {
  struct Case {
    const char* path;
    const char* type;
    const char* cache;
  };
  // Hashed files under /assets are cached for 31536000 seconds (365 days) and marked immutable;
  // everything else is no-cache, so a new build is seen on the next load.
  const Case cases[] = {
      {"/", "text/html; charset=utf-8", "no-cache"},
      {"/index.html", "text/html; charset=utf-8", "no-cache"},
      {"/assets/index-3f2a9c.js", "text/javascript; charset=utf-8", "public, max-age=31536000, immutable"},
      {"/assets/index-3f2a9c.css", "text/css; charset=utf-8", "public, max-age=31536000, immutable"},
      {"/favicon.ico", "image/x-icon", "no-cache"},
      {"/manifest.webmanifest", "application/manifest+json; charset=utf-8", "no-cache"},
      {"/robots.txt", "text/plain; charset=utf-8", "no-cache"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto res = client.get(c.path);
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.header("content-type"), c.type);
    EXPECT_EQ(res.header("cache-control"), c.cache);
    EXPECT_EQ(res.header("x-content-type-options"), "nosniff");
  }
  EXPECT_EQ(client.get("/assets/index-3f2a9c.js").body, "console.log('matwise');");
}

TEST_F(StaticFilesTest, ClientRoutesGetTheClientDocument) {
  // Paths with no file behind them get the index document, including paths with a query, a
  // trailing slash or dots.
  for (const char* path : {"/owner/classes", "/owner/classes/12", "/validate-attendance?token=abc", "/login/",
                           "/some.route.with.dots"}) {
    SCOPED_TRACE(path);
    auto res = client.get(path);
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, kIndexHtml);
    EXPECT_EQ(res.header("content-type"), "text/html; charset=utf-8");
    EXPECT_EQ(res.header("cache-control"), "no-cache");
  }
}

TEST_F(StaticFilesTest, MissingHashedAssetIs404NotTheDocument) {
  // A missing file under /assets gives a JSON not_found instead of the document.
  auto res = client.get("/assets/index-old.js");
  EXPECT_EQ(res.status, 404);
  EXPECT_EQ(res.json()["error"]["code"], "not_found");
}

TEST_F(StaticFilesTest, UnknownApiPathsAnswerJson404NotTheDocument) {
  // /api, /api/ and deeper unknown paths all answer route_not_found, never the document.
  for (const char* path : {"/api/owner/classes", "/api/", "/api"}) {
    SCOPED_TRACE(path);
    auto res = client.get(path);
    EXPECT_EQ(res.status, 404);
    EXPECT_EQ(res.json()["error"]["code"], "route_not_found");
  }
}

TEST_F(StaticFilesTest, TraversalNeverLeavesTheClientFolder) {
  // The paths use plain and percent-encoded dot segments, encoded slash, backslash and NUL, and an
  // invalid escape. Each must give 400 as well as keep the file's text out.
  for (const char* path : {"/../secret.txt", "/assets/../../secret.txt", "/%2e%2e/secret.txt",
                           "/%2E%2E/secret.txt", "/..%2fsecret.txt", "/assets/%2e%2e%2f%2e%2e%2fsecret.txt",
                           "/..%5csecret.txt", "/./../secret.txt", "/index.html%00.png", "/%zz"}) {
    SCOPED_TRACE(path);
    auto res = client.get(path);
    EXPECT_EQ(res.body.find("TOP SECRET"), std::string::npos);
    EXPECT_EQ(res.status, 400);
  }
}

TEST_F(StaticFilesTest, HeadGivesHeadersWithoutBody) {
  auto res = client.request("HEAD", "/owner/classes");
  EXPECT_EQ(res.status, 200);
  // Content-Length equals the document's size though no body is sent.
  EXPECT_EQ(res.header("content-length"), std::to_string(std::string(kIndexHtml).size()));
  EXPECT_TRUE(res.body.empty());
}

TEST_F(StaticFilesTest, OtherMethodsOutsideApiAre405) {
  auto res = client.request("POST", "/owner/classes", "{}");
  EXPECT_EQ(res.status, 405);
  // Outside /api, only GET and HEAD are accepted.
  EXPECT_EQ(res.header("allow"), "GET, HEAD");
}

TEST_F(StaticFilesTest, RebuiltFileIsServedWithoutRestart) {
  // The first request reads the old file; the rewrite must show on the very next request.
  EXPECT_EQ(client.get("/owner").body, kIndexHtml);
  std::ofstream(server.client_dir() / "index.html") << "<!doctype html><title>new build</title>";
  EXPECT_EQ(client.get("/owner").body, "<!doctype html><title>new build</title>");
}

TEST(MimeTest, ContentTypesByExtension) {
  // Extensions are matched without regard to case (A.JPG), and only the last one counts (.js.map).
  // A dot in a folder name is not an extension, and unknown extensions give
  // application/octet-stream.
  const std::pair<const char*, const char*> cases[] = {
      {"a.html", "text/html; charset=utf-8"},    {"a.js", "text/javascript; charset=utf-8"},
      {"a.css", "text/css; charset=utf-8"},      {"a.json", "application/json; charset=utf-8"},
      {"a.svg", "image/svg+xml"},                {"a.png", "image/png"},
      {"A.JPG", "image/jpeg"},                   {"a.webp", "image/webp"},
      {"a.ico", "image/x-icon"},                 {"a.woff2", "font/woff2"},
      {"a.woff", "font/woff"},                   {"a.ttf", "font/ttf"},
      {"a.txt", "text/plain; charset=utf-8"},    {"a.js.map", "application/json; charset=utf-8"},
      {"m.webmanifest", "application/manifest+json; charset=utf-8"},
      {"noext", "application/octet-stream"},     {"dir.v2/file", "application/octet-stream"},
      {"a.exe", "application/octet-stream"},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(http::content_type_for(name), type) << name;
}

}  // namespace
}  // namespace matwise::test
