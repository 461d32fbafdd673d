// Every route of the application, as its own router lists them, answers
// hostile requests with its normal answer or a 4xx carrying the error body:
// never a 5xx, never a dropped connection, and the server keeps answering.
// Routes added later are swept without touching this file.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "auth/context.hpp"
#include "auth/tokens.hpp"
#include "http/envelope.hpp"
#include "support/accounts.hpp"
#include "support/http_connection.hpp"
#include "support/test_server.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

// Member names requests commonly carry, in the spellings the client sends.
// The sweep adds each route's parameter names and every member name found in
// the server's own answers, so new fields join without an edit here.
constexpr std::string_view kWireNames =
    "email login password newPassword currentPassword new_password token refresh_token access_token "
    "challenge_token code mfa_code id ids userId user_id academyId academy_id classId class_id memberId "
    "firstName firstname lastName lastname name title description phoneNumber birthday gender country "
    "beltColor stripes weightCategory category role status is_admin type date start end startTime endTime "
    "from to day amount price currency quantity page limit offset lang message text content url enabled "
    "value items data address city";

// Query parameters the sweep sets on every route, besides the route's own names.
constexpr std::string_view kQueryNames =
    "lang id token email page limit offset q search sort order from to date day status type cursor "
    "academyId userId classId";

// Long query values ride on a few names only: the URL must stay under the
// header limit for the handlers to see them at all.
constexpr std::string_view kLongQueryNames = "id token email q";

constexpr std::size_t kLongText = 100'000;
constexpr std::size_t kDeep = 100'000;
// Members per long-text body, so each body stays under the 1 MiB body limit
// and reaches the handler.
constexpr std::size_t kLongMembersPerBody = 8;

struct Sample {
  std::string label;
  std::string text;  // a body, a path segment or a query value, ready to send
};

std::set<std::string> words(std::string_view list) {
  std::set<std::string> out;
  std::istringstream in{std::string(list)};
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

std::string quoted(const std::string& s) { return json(s).dump(); }

// {"a": value, "b": value, …} with the value as raw JSON text (1e309 cannot
// be written by a JSON library).
std::string object_of(const std::vector<std::string>& names, const std::string& raw_value) {
  std::string out = "{";
  for (const auto& n : names) {
    if (out.size() > 1) out += ',';
    out += quoted(n) + ':' + raw_value;
  }
  return out + "}";
}

std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Starts like an ISO date-time, then runs on: the shape that drove a regular
// expression for dates into unbounded recursion.
std::string long_text(std::size_t size) {
  std::string s = "1990-01-01T";
  s.resize(size, 'a');
  return s;
}

std::vector<Sample> hostile_bodies(const std::vector<std::string>& names) {
  std::vector<Sample> out = {
      {"empty body", ""},    {"not JSON", "email=a@b.c&password=x"},
      {"array body", "[]"},  {"string body", "\"text\""},
      {"number body", "42"}, {"null body", "null"},
  };
  for (const auto& [label, value] :
       std::vector<std::pair<std::string, std::string>>{{"number", "1"},
                                                        {"array", "[1,\"a\"]"},
                                                        {"object", "{\"a\":1}"},
                                                        {"null", "null"},
                                                        {"true", "true"},
                                                        {"1e309", "1e309"},
                                                        {"-1", "-1"},
                                                        {"25-digit number", "1234567890123456789012345"}}) {
    out.push_back({"every member " + label, object_of(names, value)});
  }
  out.push_back({"every member invalid UTF-8", object_of(names, "\"\xff\xfe\xc3(\xed\xa0\x80\"")});
  out.push_back({"invalid UTF-8 member name", "{\"\xff\xfe\":1}"});
  out.push_back({"every member a lone surrogate", object_of(names, "\"\\ud800\"")});
  out.push_back({"every member a raw NUL", object_of(names, std::string("\"a\0b\"", 5))});
  out.push_back({"every member an escaped NUL", object_of(names, "\"a\\u0000b\"")});
  out.push_back({"100,000 nested arrays", nested_arrays(kDeep)});
  std::string objects;
  for (std::size_t i = 0; i < kDeep; ++i) objects += "{\"a\":";
  out.push_back({"100,000 nested objects", objects + "1" + std::string(kDeep, '}')});
  out.push_back({"every member 1,000 nested arrays", object_of(names, nested_arrays(1000))});
  return out;
}

// Every member a 100,000-character text, a few members per body. These are
// most of the sweep's bytes, so only routes whose method carries a body get them.
std::vector<Sample> long_text_bodies(const std::vector<std::string>& names) {
  std::vector<Sample> out;
  const auto value = quoted(long_text(kLongText));
  for (auto from = names.begin(); from != names.end();) {
    const auto to = names.end() - from > static_cast<std::ptrdiff_t>(kLongMembersPerBody)
                        ? from + static_cast<std::ptrdiff_t>(kLongMembersPerBody)
                        : names.end();
    const std::vector<std::string> some(from, to);
    out.push_back({"100,000 characters in " + some.front() + "…" + some.back(), object_of(some, value)});
    from = to;
  }
  return out;
}

const std::vector<Sample> kPathValues = {
    {"0", "0"},
    {"-1", "-1"},
    {"25 digits", "1234567890123456789012345"},
    {"letters", "abc"},
    {"..", ".."},
    {"%2e%2e", "%2e%2e"},
    {"%00", "%00"},
    {"invalid UTF-8", "%FF%FE"},
};

std::vector<Sample> hostile_query_values() {
  return {
      {"empty", ""},
      {"0", "0"},
      {"-1", "-1"},
      {"1e309", "1e309"},
      {"25 digits", "1234567890123456789012345"},
      {"letters", "abc"},
      {"null", "null"},
      {"true", "true"},
      {"[]", "%5B%5D"},
      {"{}", "%7B%7D"},
      {"..", "%2E%2E"},
      {"invalid UTF-8", "%FF%FE%C3%28"},
      {"NUL", "a%00b"},
      {"2,000 characters", long_text(2000)},
      {"100,000 characters", long_text(kLongText)},
  };
}

// Member names of an answer, at any depth.
void collect_names(const json& j, std::set<std::string>& out, int depth = 0) {
  if (depth > 8) return;
  if (j.is_object()) {
    for (const auto& [k, v] : j.items()) {
      out.insert(k);
      collect_names(v, out, depth + 1);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) collect_names(v, out, depth + 1);
  }
}

std::string fill(const std::string& pattern, const std::vector<std::string>& params, const std::string& value) {
  std::string out = pattern;
  for (const auto& p : params) {
    const auto at = out.find("{" + p + "}");
    out.replace(at, p.size() + 2, value);
  }
  return out;
}

// Why an answer is not acceptable, or nothing when it is.
std::optional<std::string> fault_of(const std::optional<HttpResponse>& res) {
  if (!res) return "connection dropped without an answer";
  if (res->status >= 500) {
    std::string code;
    try {
      code = res->json()["error"].value("code", "");
    } catch (const std::exception&) {
    }
    return std::to_string(res->status) + " " + code;
  }
  if (res->status < 400) return std::nullopt;
  try {
    const auto body = res->json();
    if (body.at("message").is_string() && body.at("error").at("code").is_string() &&
        body.at("error").at("message").is_string()) {
      return std::nullopt;
    }
  } catch (const std::exception&) {
  }
  return std::to_string(res->status) + " without the error body";
}

std::string excerpt(const std::string& s, std::size_t max = 80) {
  std::string out;
  for (const unsigned char c : s.substr(0, max)) {
    out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  return s.size() > max ? out + "…(" + std::to_string(s.size()) + " bytes)" : out;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The routes are swept in shards, each its own test, so that every test stays
// well inside its time limit as routes are added (sanitized builds are slow).
constexpr int kSweepShards = 4;

class HostileInputSweep : public ::testing::TestWithParam<int> {
 protected:
  HostileInputSweep() : server_(options()), accounts_(server_), connection_(server_.port()) {}

  TestServerOptions options() {
    TestServerOptions o;
    o.extra_routes = [this](http::Router& r) { routes_ = r.routes(); };
    return o;
  }

  struct Identity {
    std::string name;
    std::int64_t user_id = 0;  // 0: no token
  };

  // A new session per route: a route such as sign-out ends the one it is given.
  std::string token_for(const Identity& who) {
    if (!who.user_id) return {};
    return server_.db().transaction(
        [&](db::Connection& c) { return auth::start_session(c, who.user_id, auth_).access_token; });
  }

  // Sends one request; a 429 is a fine answer, but then the lockout counters
  // are cleared and the request sent again, so the handler behind the limit
  // is swept too.
  void send(const std::string& route, const std::string& who, const std::string& what, const std::string& method,
            const std::string& target, const std::string& body, const std::string& token) {
    std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"}};
    if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
    for (int attempt = 0; attempt < 2; ++attempt) {
      auto res = connection_.request(method, target, body, headers);
      ++calls_;
      if (auto fault = fault_of(res)) {
        auto& f = faults_[route + ": " + *fault];
        if (f.count++ < 3) {
          f.examples.push_back(who + ", " + what + " → " + (res ? excerpt(res->body, 160) : "(no answer)"));
        }
      }
      if (!res || res->status != 429) return;
      server_.db().execute("DELETE FROM auth_throttles");
    }
  }

  struct Fault {
    int count = 0;
    std::vector<std::string> examples;
  };

  std::vector<http::Router::Listing> routes_;  // filled while server_ is built
  TestServer server_;
  AccountClient accounts_;
  HttpConnection connection_;
  auth::Context auth_ = auth::make_context(server_.settings());
  std::size_t calls_ = 0;
  std::map<std::string, Fault> faults_;
};

TEST_P(HostileInputSweep, EveryRouteAnswersHostileRequestsWithoutFailing) {
  ASSERT_FALSE(routes_.empty());
  const Identity student{"student", accounts_.create_user("sweep.student@matwise.example")};
  const Identity admin{"administrator", accounts_.create_user("sweep.admin@matwise.example", true)};
  // Sanitized builds run the sweep several times slower; there the administrator,
  // who reaches every handler, sends it alone. Plain builds send all three.
  const std::vector<Identity> identities =
      kSanitized ? std::vector<Identity>{admin} : std::vector<Identity>{{"no token", 0}, student, admin};
  // A real record's id, so handlers behind an id check read the body too.
  const auto plausible_id = std::to_string(student.user_id);

  auto names = words(kWireNames);
  for (const auto& r : routes_) names.insert(r.params.begin(), r.params.end());
  {
    const auto token = token_for(admin);
    for (const auto& r : routes_) {
      if (r.method != "GET" || !r.params.empty()) continue;
      auto res = connection_.request("GET", r.pattern, {}, {{"Authorization", "Bearer " + token}});
      if (res && res->status == 200) collect_names(json::parse(res->body, nullptr, false), names);
    }
  }
  const std::vector<std::string> name_list(names.begin(), names.end());
  const auto bodies = hostile_bodies(name_list);
  const auto long_bodies = long_text_bodies(name_list);

  auto query_names = words(kQueryNames);
  for (const auto& r : routes_) query_names.insert(r.params.begin(), r.params.end());
  std::vector<Sample> queries;
  for (const auto& v : hostile_query_values()) {
    std::string q;
    const bool long_value = v.text.size() > 1000;
    for (const auto& n : long_value ? words(kLongQueryNames) : query_names) {
      q += (q.empty() ? "?" : "&") + n + "=" + v.text;
    }
    queries.push_back({"query " + v.label, q});
  }

  HttpClient fresh = server_.client();
  std::size_t swept = 0;
  for (std::size_t i = 0; i < routes_.size(); ++i) {
    if (static_cast<int>(i % kSweepShards) != GetParam()) continue;
    ++swept;
    const auto& r = routes_[i];
    const auto route = r.method + " " + r.pattern;
    const bool carries_body = r.method != "GET" && r.method != "HEAD";
    const std::string plain_body = carries_body ? "{}" : "";
    const auto target = fill(r.pattern, r.params, plausible_id);
    for (const auto& who : identities) {
      const auto token = token_for(who);
      for (const auto& b : bodies) send(route, who.name, b.label, r.method, target, b.text, token);
      if (carries_body) {
        for (const auto& b : long_bodies) send(route, who.name, b.label, r.method, target, b.text, token);
      }
      if (!r.params.empty()) {
        for (const auto& p : kPathValues) {
          send(route, who.name, "path " + p.label, r.method, fill(r.pattern, r.params, p.text), plain_body, token);
        }
      }
      for (const auto& q : queries) send(route, who.name, q.label, r.method, target + q.text, plain_body, token);
    }
    // A new connection, so a server that stopped accepting shows here.
    const auto alive = fresh.get("/api/config");
    EXPECT_EQ(alive.status, 200) << "after " << route;
  }

  std::cout << "hostile-input sweep: " << calls_ << " calls over " << swept << " of " << routes_.size() << " routes\n";
  for (const auto& [what, f] : faults_) {
    std::ostringstream examples;
    for (const auto& e : f.examples) examples << "\n    " << e;
    ADD_FAILURE() << what << " (" << f.count << " requests)" << examples.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, HostileInputSweep, ::testing::Range(0, kSweepShards));

// What the sweep relies on, shown on a route that reads its request carelessly.
TEST(HostileInput, CarelessReadsAndUnusableTextsAnswer400) {
  TestServerOptions options;
  options.extra_routes = [](http::Router& r) {
    r.post("/api/test/careless/{name}", [](http::RequestContext& ctx) {
      const auto body = ctx.json();
      const auto n = body.is_array() ? 0 : body.at("n").get<int>();
      return http::ok({{"n", n}, {"name", ctx.param("name")}, {"q", ctx.query("q").value_or("")}});
    });
  };
  TestServer server(options);
  auto client = server.client();
  struct Case {
    const char* label;
    std::string target;  // after /api/test/careless/
    std::string body;
    int status;
    const char* code;
  };
  const std::string ok_body = R"({"n": 1})";
  const Case cases[] = {
      {"a member of the wrong type", "a", R"({"n": "seven"})", 400, "bad_request"},
      {"a missing member", "a", "{}", 400, "bad_request"},
      {"64 nested arrays", "a", nested_arrays(64), 200, ""},
      {"65 nested arrays", "a", nested_arrays(65), 400, "malformed_json"},
      {"brackets inside a text", "a", R"({"n": 1, "s": ")" + std::string(1000, '[') + R"("})", 200, ""},
      {"invalid UTF-8 in the body", "a", "{\"n\": 1, \"s\": \"\xff\"}", 400, "malformed_json"},
      {"a NUL character in the body", "a", R"({"n": 1, "s": "a\u0000b"})", 400, "bad_request"},
      {"an escaped backslash before u0000", "a", R"({"n": 1, "s": "a\\u0000b"})", 200, ""},
      {"UTF-8 in the path and query", "%C3%A9?q=%E6%97%A5", ok_body, 200, ""},
      {"invalid UTF-8 in the path", "%FF", ok_body, 400, "bad_request"},
      {"an encoded surrogate in the path", "%ED%A0%80", ok_body, 400, "bad_request"},
      {"a NUL in the path", "a%00b", ok_body, 400, "bad_request"},
      {"invalid UTF-8 in the query", "a?q=%C3%28", ok_body, 400, "bad_request"},
      {"a NUL in the query", "a?q=%00", ok_body, 400, "bad_request"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto res = client.post_json("/api/test/careless/" + c.target, c.body);
    EXPECT_EQ(res.status, c.status) << res.body;
    if (c.status != 200) {
      EXPECT_EQ(res.json()["error"]["code"], c.code);
    }
  }
}

}  // namespace
}  // namespace matwise::test
