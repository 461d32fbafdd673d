/*
 * Checks how long a session and its tokens last. The pure auth::expiry calculation is checked
 * first, then the settings loader for the day limit. Then, against a TestServer, rows of
 * auth_sessions are given an older created_at so the server treats them as started that long ago.
 * This shows that renewal past the limit ends the session, that renewal near the end is cut to
 * what remains, and that logout-all ends every session of one account and leaves other accounts
 * alone.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "auth/sessions.hpp"
#include "auth/tokens.hpp"
#include "config/settings.hpp"
#include "db/time.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

// Seconds in a day, so the expected offsets below read as whole days.
constexpr std::int64_t kDay = 86400;

TEST(SessionLifetimeTest, TokensNeverOutliveTheirSession) {
  struct Case {
    const char* name;
    std::int64_t started_ago;
    std::int64_t access_in, refresh_in;
  };
  // Each case starts the session started_ago seconds before now and expects the access and refresh
  // expiry that many seconds after now. For "a week old" the session ends at now - 7d + 30d = now
  // + 23d, so refresh is cut to 23 days while access keeps its 15 minutes. For "five minutes left"
  // both are cut to 300 seconds, and at the end both are 0.
  const Case cases[] = {
      {"fresh sign-in", 0, 15 * 60, 30 * kDay},
      {"a week old", 7 * kDay, 15 * 60, 23 * kDay},
      {"five minutes left", 30 * kDay - 300, 300, 300},
      {"at its end", 30 * kDay, 0, 0},
  };
  const std::int64_t now = 1'700'000'000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments are the current time, the session start and the day limit of 30. Expiry is
    // measured from the start, not from now.
    const auto e = auth::expiry(now, now - c.started_ago, 30);
    EXPECT_EQ(e.access - now, c.access_in);
    EXPECT_EQ(e.refresh - now, c.refresh_in);
    EXPECT_EQ(e.session_end, now - c.started_ago + 30 * kDay);
  }
}

TEST(SessionLifetimeTest, SettingDefaultsToThirtyDays) {
  // Builds settings from a lookup that answers only MATWISE_SESSION_MAX_DAYS, and only when value
  // is not null. Every other name is reported unset.
  auto load = [](const char* value) {
    return config::load_settings([value](const char* name) -> std::optional<std::string> {
      if (value && std::string_view(name) == "MATWISE_SESSION_MAX_DAYS") return value;
      return std::nullopt;
    });
  };
  // An unset variable and an empty one both fall back to 30 days.
  EXPECT_EQ(load(nullptr).session_max_days, 30);
  EXPECT_EQ(load("").session_max_days, 30);
  EXPECT_EQ(load("7").session_max_days, 7);
  // Zero, 366, a non-number and a negative value each make loading throw rather than fall back.
  for (const char* bad : {"0", "366", "a week", "-3"}) EXPECT_THROW(load(bad), config::SettingsError) << bad;
}

class SessionsTest : public ::testing::Test {
 protected:
  // Rewrites created_at on every session row, not just one, to now minus `by`. The server then
  // sees each session as started that long ago.
  void age_sessions(std::chrono::seconds by) {
    server.db().execute("UPDATE auth_sessions SET created_at = ?",
                        {db::format_utc(std::chrono::system_clock::now() - by)});
  }

  TestServer server;
  AccountClient api{server};
};

TEST_F(SessionsTest, RenewalPastTheLifetimeEndsTheSession) {
  api.create_user("ana@example.org");
  const auto session = api.session("ana@example.org");
  // One second past the 30-day lifetime.
  age_sessions(std::chrono::days(30) + std::chrono::seconds(1));

  auto res = api.refresh(session["refresh_token"]);
  EXPECT_EQ(res.status, 401);
  EXPECT_EQ(res.json()["error"]["code"], "session_ended");
  // The access token already issued to the ended session is refused too, not only the refresh
  // token.
  EXPECT_EQ(api.get("/api/users/me", session["access_token"]).status, 401);
}

TEST_F(SessionsTest, RenewalNearTheEndIsCutToIt) {
  api.create_user("ana@example.org");
  const auto session = api.session("ana@example.org");
  // Leaves five minutes of the 30-day lifetime.
  age_sessions(std::chrono::days(30) - std::chrono::minutes(5));

  auto res = api.refresh(session["refresh_token"]);
  ASSERT_EQ(res.status, 200) << res.body;
  const auto cookie = res.header("set-cookie");
  const auto at = cookie.find("Max-Age=");
  ASSERT_NE(at, std::string::npos) << cookie;
  // "Max-Age=" is 8 characters long. std::stol reads the digits after it and stops at the first
  // non-digit, such as ';'.
  const auto max_age = std::stol(cookie.substr(at + 8));
  EXPECT_GT(max_age, 0);
  // The cookie may last at most the 300 seconds left. It can be a little less, because time has
  // passed since aging.
  EXPECT_LE(max_age, 300);
  const auto access_ends = db::parse_utc(res.json()["expires_at"].get<std::string>());
  ASSERT_TRUE(access_ends);
  // The new access token is also cut to the session's end.
  EXPECT_LE(*access_ends, std::chrono::system_clock::now() + std::chrono::minutes(5));
}

TEST_F(SessionsTest, SignOutEverywhereEndsEverySessionOfTheAccount) {
  api.create_user("ana@example.org");
  api.create_user("ben@example.org");
  const auto phone = api.session("ana@example.org");
  const auto laptop = api.session("ana@example.org");
  // A session of another account, which must survive the logout-all.
  const auto someone_else = api.session("ben@example.org");

  auto res = api.post("/api/auth/logout-all", laptop["access_token"]);
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["logged_out"], true);
  // The refresh cookie is cleared by giving it an empty value and Max-Age=0.
  EXPECT_NE(res.header("set-cookie").find("matwise_refresh=;"), std::string::npos);
  EXPECT_NE(res.header("set-cookie").find("Max-Age=0"), std::string::npos);
  // Both sessions of the account end, including the one that made the call.
  for (const auto& s : {phone, laptop}) {
    EXPECT_EQ(api.get("/api/users/me", s["access_token"]).status, 401);
    EXPECT_EQ(api.refresh(s["refresh_token"]).status, 401);
  }
  EXPECT_EQ(api.get("/api/users/me", someone_else["access_token"]).status, 200);

  // Without a bearer token the call is refused. Repeating it with the laptop's token is refused
  // too, because that token's session has ended.
  EXPECT_EQ(api.http().post_json("/api/auth/logout-all", "{}").status, 401);
  EXPECT_EQ(api.post("/api/auth/logout-all", laptop["access_token"]).status, 401);
}

}  // namespace
}  // namespace matwise::test
