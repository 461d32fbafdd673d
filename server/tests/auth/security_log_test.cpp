/*
 * Checks the one-line shape of security log entries and that real sign-in events produce them. The
 * first test formats entries directly, with '-' standing for a missing user or an empty address
 * and with action and wait appended only when given. The second adds a ring-buffer sink to
 * spdlog's default logger, then runs a refresh reuse, a sign-out everywhere, failed sign-ins and a
 * lockout. It searches the captured lines for the expected entries and for any e-mail, password or
 * token.
 */
#include "auth/security_log.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "support/accounts.hpp"

namespace matwise::test {
namespace {

using auth::security_log::Event;

TEST(SecurityLogTest, LinesHaveOneFixedShape) {
  const std::pair<auth::security_log::Entry, const char*> cases[] = {
      {{Event::sign_in_failed, 42, "203.0.113.7"}, "security event=sign_in_failed user=42 address=203.0.113.7"},
      {{Event::sign_in_failed, std::nullopt, "2001:db8::1"}, "security event=sign_in_failed user=- address=2001:db8::1"},
      {{Event::lockout, 42, "203.0.113.7", "login:pair", 120},
       "security event=lockout user=42 address=203.0.113.7 action=login:pair wait=120"},
      {{Event::signed_out_everywhere, 42, ""}, "security event=signed_out_everywhere user=42 address=-"},
  };
  for (const auto& [entry, line] : cases) EXPECT_EQ(auth::security_log::format(entry), line);

  // Whatever reaches it, nothing breaks the line or smuggles words in.
  const auto forged = auth::security_log::format({Event::refresh_token_reused, 42, "10.0.0.1\nsecurity user=1 "});
  // A newline and a forged field inside the address must not reach the line as written.
  EXPECT_EQ(forged.find('\n'), std::string::npos) << forged;
  EXPECT_EQ(forged.find("user=1"), std::string::npos) << forged;
}

// The events reach the log with the user id and the address, and nothing
// that could identify or sign in: no e-mail, password or token.
TEST(SecurityLogTest, SignInEventsAreLoggedWithoutSecrets) {
  // Keeps only the last 200 formatted lines.
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(200);
  spdlog::default_logger()->sinks().push_back(sink);
  // Unhook removes the sink on scope exit even when an assertion returns early; declared before
  // server, it is destroyed after it.
  struct Unhook {
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
    ~Unhook() {
      auto& sinks = spdlog::default_logger()->sinks();
      sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
  } unhook{sink};

  TestServer server;
  AccountClient api{server};
  const auto id = api.create_user("ana@example.org");
  const auto first = api.session("ana@example.org");
  EXPECT_EQ(api.refresh(first["refresh_token"]).status, 200);
  // Reusing a spent refresh token is refused and logged as refresh_token_reused.
  EXPECT_EQ(api.refresh(first["refresh_token"]).status, 401);  // reused
  const auto second = api.session("ana@example.org");
  EXPECT_EQ(api.post("/api/auth/logout-all", second["access_token"]).status, 200);
  // Five wrong passwords from one address start the one-minute pair lock, logged as wait=60.
  for (int i = 0; i < 5; ++i) api.login("ana@example.org", "Wrong-password-1");
  api.login("nobody@example.org", "Wrong-password-1");

  const auto lines = sink->last_formatted();
  std::string all;
  for (const auto& l : lines) all += l;
  // Every event here comes from the loopback address the test client uses.
  const auto user = " user=" + std::to_string(id) + " address=127.0.0.1";
  for (const auto& expected : {"security event=refresh_token_reused" + user,
                               "security event=signed_out_everywhere" + user,
                               "security event=sign_in_failed" + user,
                               "security event=lockout" + user + " action=login:pair wait=60",
                               std::string("security event=sign_in_failed user=- address=127.0.0.1")}) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
  }
  for (const auto& secret : {std::string("ana@example.org"), std::string("nobody@"), std::string("Wrong-password-1"),
                             first["refresh_token"].get<std::string>(), first["access_token"].get<std::string>()}) {
    EXPECT_EQ(all.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace matwise::test
