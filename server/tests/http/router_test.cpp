/*
 * Checks `Router` dispatch and the request helpers that handlers rely on. It covers choosing a
 * handler by method and path, with literal segments beating `{param}` segments, and
 * percent-decoding of captured parameters. It also checks the list of allowed methods when only
 * the method misses, and refusal of duplicate or malformed patterns. The last two tests cover
 * `RequestContext::id_param` validation and `Request` query parsing.
 */
#include "http/router.hpp"

#include <gtest/gtest.h>

namespace matwise::http {
namespace {

// Each handler answers with its own tag, so a test can tell which route the router picked.
Handler tagged(std::string tag) {
  return [tag](RequestContext&) {
    Response r;
    r.body = tag;
    return r;
  };
}

// Builds a context from an empty `Request` and the match's parameters, then calls the matched
// handler and returns its body.
std::string run(const Router::Match& m) {
  Request req;
  RequestContext ctx(req, "en", m.params, std::nullopt, std::nullopt);
  return (*m.handler)(ctx).body;
}

class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    router.get("/api/classes", tagged("list"));
    router.post("/api/classes", tagged("create"));
    router.get("/api/classes/{id}", tagged("one"));
    // `today` is declared after `{id}` on purpose, so the literal-wins case does not depend on
    // declaration order.
    router.get("/api/classes/today", tagged("today"));
    router.del("/api/classes/{id}", tagged("delete"));
    router.get("/api/academies/{academyId}/members/{userId}", tagged("member"));
  }
  Router router;
};

TEST_F(RouterTest, PicksTheHandlerByMethodAndPath) {
  struct Case {
    const char* method;
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"GET", "/api/classes", "list"},
      {"POST", "/api/classes", "create"},
      {"GET", "/api/classes/42", "one"},
      {"DELETE", "/api/classes/42", "delete"},
      {"GET", "/api/classes/today", "today"},  // the literal beats {id}, whatever the order declared
      {"GET", "/api/classes/", "list"},        // a trailing slash names the same resource
      {"GET", "/api/academies/7/members/9", "member"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    auto m = router.match(c.method, c.path);
    ASSERT_NE(m.handler, nullptr);
    EXPECT_EQ(run(m), c.expected);
  }
}

TEST_F(RouterTest, ExtractsDecodedPathParameters) {
  auto m = router.match("GET", "/api/academies/7/members/a%20b");
  ASSERT_NE(m.handler, nullptr);
  ASSERT_EQ(m.params.size(), 2u);
  EXPECT_EQ(m.params[0], (std::pair<std::string, std::string>{"academyId", "7"}));
  EXPECT_EQ(m.params[1], (std::pair<std::string, std::string>{"userId", "a b"}));
}

TEST_F(RouterTest, KnownPathWithOtherMethodListsAllowedMethods) {
  // The path exists for GET and DELETE, so there is no handler, but `allowed` lists both methods
  // in declaration order.
  auto m = router.match("PUT", "/api/classes/42");
  EXPECT_EQ(m.handler, nullptr);
  EXPECT_EQ(m.allowed, (std::vector<std::string>{"GET", "DELETE"}));
}

TEST_F(RouterTest, UnknownPathsMatchNothing) {
  // A trailing slash after `members` leaves `userId` empty and matches nothing, unlike
  // `/api/classes/`. An invalid escape such as `%zz` also makes the path match nothing instead of
  // passing it through.
  for (const char* path : {"/api/class", "/api/classes/1/extra", "/api", "/api/academies/7/members/",
                           "/api/classes/%zz"}) {
    SCOPED_TRACE(path);
    auto m = router.match("GET", path);
    EXPECT_EQ(m.handler, nullptr);
    EXPECT_TRUE(m.allowed.empty());
  }
}

TEST(RouterDeclarationTest, RefusesDuplicateAndMalformedPatterns) {
  Router r;
  r.get("/api/x/{id}", tagged("a"));
  // Declaring the same method and pattern twice throws, and so does an unclosed brace.
  EXPECT_THROW(r.get("/api/x/{id}", tagged("b")), std::invalid_argument);
  EXPECT_THROW(r.get("/api/y/{id", tagged("c")), std::invalid_argument);
}

TEST(RequestContextTest, IdParameterMustBeAPositiveInteger) {
  Request req;
  // Zero, negatives, trailing letters and a value beyond the 64-bit integer range are all refused.
  for (const char* bad : {"abc", "0", "-3", "12x", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    RequestContext ctx(req, "en", {{"id", bad}}, std::nullopt, std::nullopt);
    EXPECT_ANY_THROW(ctx.id_param("id"));
  }
  RequestContext ok(req, "en", {{"id", "15"}}, std::nullopt, std::nullopt);
  EXPECT_EQ(ok.id_param("id"), 15);
}

TEST(RequestTest, QueryParametersAreDecodedAndPathExcludesQuery) {
  Request req;
  // `+` decodes to a space and `%C3%A9` to é; a bare `flag` yields an empty value rather than
  // nothing.
  req.target = "/api/x?lang=pt-BR&q=caf%C3%A9+noir&flag&lang=en";
  EXPECT_EQ(req.path(), "/api/x");
  EXPECT_EQ(req.query_param("lang"), "pt-BR");  // first one wins
  EXPECT_EQ(req.query_param("q"), "café noir");
  EXPECT_EQ(req.query_param("flag"), "");
  EXPECT_EQ(req.query_param("missing"), std::nullopt);
}

}  // namespace
}  // namespace matwise::http
