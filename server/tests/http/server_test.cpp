/*
 * Exercises the HTTP server end to end: success and error envelopes, JSON depth and size limits,
 * language choice, bearer-token callers, CORS, access logging, keep-alive and graceful shutdown.
 * options_with_test_routes adds handlers that echo, throw a validation error, throw an unexpected
 * exception or require a caller. It also sets an auth function that accepts one token and a
 * 2048-byte body limit, and ServerTest builds a fresh server from these options for each test.
 * expect_error_shape holds the body rules that every failure test applies. The shutdown tests use
 * promises so that stop is asked only while a request is known to be running.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <sstream>
#include <thread>

#include "http/envelope.hpp"
#include "http/error.hpp"
#include "i18n/messages.hpp"
#include "support/test_server.hpp"

namespace matwise::test {
namespace {

using http::ApiError;
using http::RequestContext;

void add_test_routes(http::Router& r) {
  // The echo returns the parsed body, the resolved language and one message translated into it, so
  // tests can see what the handler received.
  r.post("/api/test/echo", [](RequestContext& ctx) {
    return http::ok({{"body", ctx.json_object()},
                     {"lang", ctx.lang()},
                     {"required", i18n::text(ctx.lang(), "validation.required")}});
  });
  r.get("/api/test/validation", [](RequestContext&) -> http::Response {
    // A field name maps to a list of message keys with their parameters; the answer turns these
    // into translated text under "errors".
    throw ApiError::validation({{"email", {{"validation.required", {}}}}});
  });
  r.get("/api/test/boom", [](RequestContext&) -> http::Response {
    // The exception text is a marker that InternalErrorsDoNotLeakTheirCause looks for in the
    // answer body.
    throw std::runtime_error("database password is hunter2");
  });
  // require_caller throws when no token resolved to a caller, which the tests see as 401
  // unauthorized.
  r.get("/api/test/me", [](RequestContext& ctx) { return http::ok({{"userId", ctx.require_caller().user_id}}); });
}

TestServerOptions options_with_test_routes() {
  TestServerOptions o;
  o.extra_routes = add_test_routes;
  // Only "good-token" resolves, to user 42; any other token, even a well-formed one, yields no
  // caller.
  o.auth = [](std::string_view token) -> std::optional<http::Caller> {
    if (token == "good-token") return http::Caller{42, false};
    return std::nullopt;
  };
  // BodyLimitAnswers413 reads this value back through settings().max_body_bytes rather than
  // repeating the number.
  o.max_body_bytes = 2048;
  return o;
}

class ServerTest : public ::testing::Test {
 protected:
  TestServer server{options_with_test_routes()};
  HttpClient client = server.client();
};

// Every failure must be JSON with a non-empty top-level message, the same message under
// error.message, the given code, and no "data" key. ASSERT_TRUE returns only from this helper, so
// the calling test goes on.
void expect_error_shape(const HttpResponse& res, int status, const std::string& code) {
  EXPECT_EQ(res.status, status);
  EXPECT_EQ(res.header("content-type"), "application/json; charset=utf-8");
  auto body = res.json();
  ASSERT_TRUE(body["message"].is_string()) << res.body;
  EXPECT_FALSE(body["message"].get<std::string>().empty());
  EXPECT_EQ(body["error"]["code"], code);
  EXPECT_EQ(body["error"]["message"], body["message"]);
  EXPECT_FALSE(body.contains("data"));
}

TEST_F(ServerTest, SuccessIsWrappedInDataEnvelope) {
  auto res = client.post_json("/api/test/echo", R"({"name":"Ana"})");
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["body"]["name"], "Ana");
}

TEST_F(ServerTest, FailuresShareOneBodyShape) {
  struct Case {
    std::string name, method, target, body;
    int status;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"unknown api path", "GET", "/api/nothing-here", "", 404, "route_not_found"},
      {"known path, other method", "DELETE", "/api/config", "", 405, "method_not_allowed"},
      {"malformed json", "POST", "/api/test/echo", R"({"name": "Ana",)", 400, "malformed_json"},
      {"json that is not an object", "POST", "/api/test/echo", "[1,2]", 400, "body_not_object"},
      {"no token", "GET", "/api/test/me", "", 401, "unauthorized"},
      {"unexpected exception", "GET", "/api/test/boom", "", 500, "internal_error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto res = client.request(c.method, c.target, c.body, {{"Content-Type", "application/json"}});
    expect_error_shape(res, c.status, c.code);
    // Only validation failures (422) add an "errors" map; no other failure may carry it.
    EXPECT_FALSE(res.json().contains("errors"));
  }
}

// `depth` nested containers: an object holding arrays.
std::string nested_body(int depth) {
  // Depth counts the object plus depth-1 arrays, so depth must be at least 1. For example, depth 3
  // gives {"a":[[]]}: one object and two arrays.
  return R"({"a":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST_F(ServerTest, BodiesNestedPastTheLimitOrCutByNulAreMalformed) {
  // The echo writes the body back, which recurses once per level.
  auto deepest = client.post_json("/api/test/echo", nested_body(http::kMaxJsonDepth));
  EXPECT_EQ(deepest.status, 200) << deepest.body;

  // The explicit length 15 keeps the NUL and the second object: seven characters, the NUL, then
  // seven more. A plain const char* constructor would stop at the NUL.
  for (const std::string& body : {nested_body(http::kMaxJsonDepth + 1), std::string("{\"a\":1}\0{\"b\":2}", 15)}) {
    SCOPED_TRACE(body);
    expect_error_shape(client.post_json("/api/test/echo", body), 400, "malformed_json");
  }
}

// The context is built without a server. At 500000 levels, json_object must throw ApiError with
// malformed_json, and returning at all fails the test.
TEST(RequestBodyTest, AMegabyteOfNestingIsRefusedWithoutTouchingTheStack) {
  http::Request request;
  request.body = nested_body(500'000);
  const RequestContext ctx(request, "en", {}, std::nullopt, std::nullopt);
  try {
    (void)ctx.json_object();
    FAIL() << "accepted";
  } catch (const ApiError& e) {
    EXPECT_EQ(e.code(), "malformed_json");
  }
}

TEST_F(ServerTest, InternalErrorsDoNotLeakTheirCause) {
  auto res = client.get("/api/test/boom");
  EXPECT_EQ(res.status, 500);
  // The exception's message must not appear anywhere in the body.
  EXPECT_EQ(res.body.find("hunter2"), std::string::npos);
}

TEST_F(ServerTest, MethodNotAllowedNamesTheAllowedMethods) {
  auto res = client.request("POST", "/api/config");
  EXPECT_EQ(res.status, 405);
  // Allow names only GET, the one method registered for /api/config.
  EXPECT_EQ(res.header("allow"), "GET");
}

TEST_F(ServerTest, ValidationFailureCarriesFieldErrorsInTheRequestLanguage) {
  auto res = client.get("/api/test/validation?lang=fr");
  expect_error_shape(res, 422, "validation_failed");
  // The field's message key comes back as French text, picked by the lang query parameter.
  EXPECT_EQ(res.json()["errors"]["email"], nlohmann::json::array({"Ce champ est obligatoire."}));
}

TEST_F(ServerTest, LangParameterReachesHandlerAndChoosesMessages) {
  struct Case {
    const char* query;
    const char* lang;
  };
  // Region tags the catalogue holds stay as they are (pt-BR). Bare pt maps to pt-PT, other regions
  // fall back to the base language (de-AT to de), unknown tags fall back to en, and lang is found
  // after other parameters.
  const Case cases[] = {
      {"", "en"},          {"?lang=fr", "fr"},    {"?lang=pt-BR", "pt-BR"}, {"?lang=pt", "pt-PT"},
      {"?lang=de-AT", "de"}, {"?lang=ja", "ja"}, {"?lang=xx", "en"},       {"?x=1&lang=nl", "nl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    auto echo = client.post_json(std::string("/api/test/echo") + c.query, "{}");
    ASSERT_EQ(echo.status, 200);
    EXPECT_EQ(echo.json()["data"]["lang"], c.lang);
    // Expected text comes from i18n::text, so the test checks that the language was chosen, not
    // the wording.
    EXPECT_EQ(echo.json()["data"]["required"], i18n::text(c.lang, "validation.required"));

    // The unrouted 404 must use the same language, so language choice also applies on the error
    // path.
    auto missing = client.get(std::string("/api/nothing") + c.query);
    EXPECT_EQ(missing.json()["message"], i18n::text(c.lang, "errors.route_not_found"));
  }
}

TEST_F(ServerTest, BearerTokenIsResolvedToTheCaller) {
  auto ok = client.get("/api/test/me", {{"Authorization", "Bearer good-token"}});
  ASSERT_EQ(ok.status, 200);
  EXPECT_EQ(ok.json()["data"]["userId"], 42);
  // A forged token and a Basic scheme both give 401; only the Bearer scheme is read as a token,
  // whatever the value holds.
  EXPECT_EQ(client.get("/api/test/me", {{"Authorization", "Bearer forged"}}).status, 401);
  EXPECT_EQ(client.get("/api/test/me", {{"Authorization", "Basic Z29vZC10b2tlbg=="}}).status, 401);
}

TEST_F(ServerTest, BodyLimitAnswers413) {
  const auto limit = server.settings().max_body_bytes;
  // The framing {"a":" plus "} is 8 characters, so n - 8 x's make exactly n bytes. n must be at
  // least 8; with the limit 2048 there are 2040 x's.
  auto json_of_size = [](std::size_t n) { return R"({"a":")" + std::string(n - 8, 'x') + R"("})"; };
  ASSERT_EQ(json_of_size(limit).size(), limit);

  // Exactly the limit passes; one byte more below gets 413.
  EXPECT_EQ(client.post_json("/api/test/echo", json_of_size(limit)).status, 200);

  auto over = client.post_json("/api/test/echo?lang=fr", json_of_size(limit + 1));
  expect_error_shape(over, 413, "body_too_large");
  // The translated message must contain the limit's number.
  EXPECT_NE(over.json()["message"].get<std::string>().find(std::to_string(limit)), std::string::npos);

  // Far past the limit: the answer still arrives while the client is sending.
  expect_error_shape(client.post_json("/api/test/echo", std::string(4 * 1024 * 1024, ' ')), 413, "body_too_large");

  // Without a length up front the limit is found while reading the chunks.
  std::string chunked = "POST /api/test/echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
  // Four chunks of 0x400 = 1024 bytes make 4096 bytes, twice the 2048 limit, with no
  // Content-Length.
  for (int i = 0; i < 4; ++i) chunked += "400\r\n" + std::string(1024, ' ') + "\r\n";
  chunked += "0\r\n\r\n";
  expect_error_shape(client.raw(chunked), 413, "body_too_large");
}

// The preflight must answer 204 and echo the given origin, not a wildcard, since credentials are
// allowed. It must also list PATCH among the methods and echo the requested headers.
TEST_F(ServerTest, CorsAllowsListedOriginsWithCredentials) {
  // The web app's own origin and the desktop program's.
  for (const char* origin : {"http://127.0.0.1:8080", "matwise://localhost"}) {
    SCOPED_TRACE(origin);
    auto pre = client.request("OPTIONS", "/api/config",
                              {}, {{"Origin", origin},
                                   {"Access-Control-Request-Method", "POST"},
                                   {"Access-Control-Request-Headers", "authorization, content-type"}});
    EXPECT_EQ(pre.status, 204);
    EXPECT_EQ(pre.header("access-control-allow-origin"), origin);
    EXPECT_EQ(pre.header("access-control-allow-credentials"), "true");
    EXPECT_NE(pre.header("access-control-allow-methods").find("PATCH"), std::string::npos);
    EXPECT_EQ(pre.header("access-control-allow-headers"), "authorization, content-type");

    // A plain request from a listed origin also gets the origin echoed.
    auto get = client.get("/api/config", {{"Origin", origin}});
    EXPECT_EQ(get.header("access-control-allow-origin"), origin);
  }
}

// Origins are matched exactly: localhost without a port, the dev ports, and a host that merely
// starts with a listed origin are all refused.
TEST_F(ServerTest, CorsRefusesOtherOrigins) {
  // The dev server's origins too: only a development setting allows them.
  for (const char* origin : {"http://evil.example", "http://localhost",
                             "http://localhost:5173", "http://127.0.0.1:5173", "http://127.0.0.1:8080.evil.example"}) {
    SCOPED_TRACE(origin);
    auto pre = client.request("OPTIONS", "/api/config", {},
                              {{"Origin", origin}, {"Access-Control-Request-Method", "GET"}});
    expect_error_shape(pre, 403, "origin_not_allowed");
    EXPECT_FALSE(pre.has_header("access-control-allow-origin"));
    // The plain GET is still answered, but without an allow-origin header.
    EXPECT_FALSE(client.get("/api/config", {{"Origin", origin}}).has_header("access-control-allow-origin"));
  }
}

TEST_F(ServerTest, AccessLogHasMethodPathStatusButNoQueryOrToken) {
  // The default logger is swapped for one writing to a string stream, then restored before the
  // checks. After the swap, the global level is set to warn.
  std::ostringstream captured;
  auto previous = spdlog::default_logger();
  auto logger = std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(captured));
  logger->set_level(spdlog::level::info);
  spdlog::set_default_logger(logger);
  spdlog::set_level(spdlog::level::info);

  client.get("/api/config?lang=fr&token=query-secret", {{"Authorization", "Bearer header-secret"}});
  client.get("/api/nothing?token=query-secret");

  spdlog::set_default_logger(previous);
  spdlog::set_level(spdlog::level::warn);
  const auto log = captured.str();
  // A log line holds method, path and status.
  EXPECT_NE(log.find("GET /api/config 200"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /api/nothing 404"), std::string::npos) << log;
  // Neither the header token nor the query token may appear, and no query string at all, as the
  // missing "lang=" shows.
  EXPECT_EQ(log.find("secret"), std::string::npos) << log;
  EXPECT_EQ(log.find("lang="), std::string::npos) << log;
}

TEST_F(ServerTest, KeepAliveConnectionServesSeveralRequests) {
  // Two requests are written at once on one connection; the second closes it, so raw returns after
  // both answers.
  auto res = client.raw(
      "GET /api/config HTTP/1.1\r\nHost: x\r\n\r\n"
      "GET /api/config HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  // The first answer's status is parsed, and the second answer's status line must appear in the
  // text that follows it.
  EXPECT_EQ(res.status, 200);
  // The second answer follows the first on the same connection.
  EXPECT_NE(res.body.find("HTTP/1.1 200 OK"), std::string::npos);
}

bool can_connect(unsigned short port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

TEST(GracefulShutdownTest, RequestInFlightFinishesAfterStopIsAsked) {
  // The handler signals entered and then blocks on a shared future, so stop is asked while the
  // request is known to be running.
  std::promise<void> entered, release;
  auto released = release.get_future().share();
  TestServerOptions o;
  o.extra_routes = [&](http::Router& r) {
    r.get("/api/test/slow", [&, released](RequestContext&) {
      entered.set_value();
      released.wait();
      return http::ok("finished");
    });
  };
  TestServer server(o);
  const auto port = server.port();

  auto in_flight = std::async(std::launch::async, [&] { return server.client().get("/api/test/slow"); });
  // stop runs on its own thread because the handler is still blocked, and the loop below must keep
  // probing meanwhile.
  entered.get_future().wait();
  auto stopping = std::async(std::launch::async, [&] { server.stop(); });

  // New connections are refused once the stop has begun...
  while (can_connect(port)) std::this_thread::yield();
  // ...while the request already running still gets its full answer.
  release.set_value();
  // The in-flight answer must arrive complete, with status 200 and the handler's data, even though
  // stop began first.
  auto res = in_flight.get();
  stopping.get();
  EXPECT_EQ(res.status, 200);
  EXPECT_EQ(res.json()["data"], "finished");
}

// A client that stops reading leaves its answer half-written; past the grace
// period the server abandons it and must still come down cleanly.
TEST(GracefulShutdownTest, ClientThatStopsReadingIsAbandonedAfterTheGracePeriod) {
  // Builds HttpServer directly with one loop thread and a 200 ms grace. The handler returns 32 MiB
  // that the client never reads, so the write stays pending.
  std::promise<void> answered;
  http::Router router;
  router.get("/api/test/large", [&](RequestContext&) {
    answered.set_value();
    // Far more than the socket buffers hold, so the write cannot finish.
    return http::ok(std::string(32 * 1024 * 1024, 'x'));
  });
  http::ServerOptions options;
  // Port 0 lets the system choose a free port, read back through server->port().
  options.port = 0;
  options.threads = 1;
  options.shutdown_grace = std::chrono::milliseconds(200);
  auto server = std::make_unique<http::HttpServer>(
      std::make_shared<http::Dispatcher>(std::move(router), http::DispatcherOptions{}), options);
  server->start();

  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(server->port());
  ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const std::string request = "GET /api/test/large HTTP/1.1\r\nHost: x\r\n\r\n";
  ASSERT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
  // stop is asked only after the handler has produced its answer.
  answered.get_future().wait();

  // stop and the destructor must return with the write still stuck. The client socket is closed
  // only afterwards, so it never drains the answer; the test passes by finishing.
  server->stop();
  server.reset();
  ::close(fd);
}

}  // namespace
}  // namespace matwise::test
