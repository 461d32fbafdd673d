#include "auth/lockout.hpp"

#include <gtest/gtest.h>

#include "auth/context.hpp"
#include "auth/service.hpp"
#include "http/error.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

using auth::lockout::Attempt;
using auth::lockout::Clock;
using auth::lockout::kSignIn;
using namespace std::chrono_literals;

constexpr const char* kKey = "a lockout key for these tests, 32+";

TEST(LockoutRulesTest, EachLockDoublesUpToItsCap) {
  const auto& pair = kSignIn.pair;  // 1 minute, at most an hour
  const std::pair<int, long> cases[] = {{0, 60}, {1, 120}, {2, 240}, {5, 1920}, {6, 3600}, {7, 3600}, {60, 3600}};
  for (const auto& [before, seconds] : cases) {
    EXPECT_EQ(auth::lockout::lock_duration(pair, before).count(), seconds) << before;
  }
  EXPECT_EQ(auth::lockout::lock_duration(kSignIn.account, 3).count(), 240);
  EXPECT_EQ(auth::lockout::lock_duration(kSignIn.account, 4).count(), 300);
  EXPECT_EQ(auth::lockout::lock_duration(auth::lockout::kSignUpAddress, 4).count(), 3600);
}

TEST(LockoutRulesTest, WaitsAreWrittenAsTheClientReadsThem) {
  const std::pair<long, const char*> cases[] = {
      {1, "1m"},     {59, "1m"},     {60, "1m"},   {61, "1m1s"}, {899, "14m59s"},
      {900, "15m"},  {930, "15m30s"}, {3600, "1h"}, {5400, "90m"}, {7200, "2h"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(auth::lockout::format_wait(seconds), text) << seconds;
}

class LockoutTest : public ::testing::Test {
 protected:
  // Fails `attempt` n times at `now`; answers the lock the last failure started.
  std::optional<auth::lockout::Lock> fail(const Attempt& attempt, int n, Clock::time_point now) {
    std::optional<auth::lockout::Lock> lock;
    for (int i = 0; i < n; ++i) lock = server.db().transaction([&](db::Connection& c) { return attempt.fail(c, now); });
    return lock;
  }
  std::optional<long> wait(const Attempt& attempt, Clock::time_point now) {
    return server.db().transaction([&](db::Connection& c) { return attempt.wait(c, now); });
  }
  std::int64_t rows(const char* table) {
    return server.db().query_one(std::string("SELECT COUNT(*) AS n FROM ") + table)->int64("n");
  }

  TestServer server;
  AccountClient api{server};
  // Whole milliseconds, as the database keeps instants.
  const Clock::time_point t0{std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())};
};

TEST_F(LockoutTest, RepeatedFailuresFromOneAddressGrowTheWait) {
  const Attempt guesser(kKey, kSignIn, "ana@example.org", "203.0.113.7", 1);
  const long expected[] = {60, 120, 240, 480, 960, 1920, 3600, 3600};
  auto now = t0;
  for (long seconds : expected) {
    SCOPED_TRACE(seconds);
    EXPECT_FALSE(fail(guesser, 4, now));
    const auto lock = fail(guesser, 1, now);
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->seconds, seconds);
    EXPECT_EQ(lock->action, "login:pair");
    EXPECT_EQ(wait(guesser, now), seconds);
    EXPECT_EQ(wait(guesser, now + std::chrono::seconds(seconds) - 1s), 1);
    // Come back once the lock and the counting window have passed.
    now += std::max(std::chrono::seconds(seconds), std::chrono::seconds(kSignIn.pair.window)) + 1s;
    EXPECT_FALSE(wait(guesser, now));
  }
  // A day of quiet and the pair starts again from a minute.
  now += 25h;
  EXPECT_EQ(fail(guesser, 5, now)->seconds, 60);
}

TEST_F(LockoutTest, StrangersElsewhereDoNotKeepTheOwnerOut) {
  const std::int64_t owner_id = 7;
  const Attempt at_home(kKey, kSignIn, "ana@example.org", "198.51.100.1", owner_id);
  server.db().transaction([&](db::Connection& c) {
    at_home.succeed(c);
    at_home.remember(c, t0);
  });

  // Forty addresses, five wrong passwords each, all at once.
  for (int i = 0; i < 40; ++i) {
    const Attempt stranger(kKey, kSignIn, "ana@example.org", "203.0.113." + std::to_string(i), owner_id);
    fail(stranger, 5, t0);
    EXPECT_TRUE(wait(stranger, t0)) << i;
  }
  // The owner at a known address is not slowed at all …
  EXPECT_FALSE(wait(at_home, t0));
  // … and from a new address waits minutes, not hours.
  const Attempt travelling(kKey, kSignIn, "ana@example.org", "192.0.2.50", owner_id);
  const auto slowed = wait(travelling, t0);
  ASSERT_TRUE(slowed);
  EXPECT_LE(*slowed, 300);
  EXPECT_FALSE(wait(travelling, t0 + 301s));
}

TEST_F(LockoutTest, OneAddressCannotSprayManyAccounts) {
  std::optional<auth::lockout::Lock> lock;
  for (int i = 1; i <= 20; ++i) {
    const Attempt spray(kKey, kSignIn, "user" + std::to_string(i) + "@example.org", "203.0.113.9", std::nullopt);
    lock = fail(spray, 1, t0);
    if (i < 20) {
      EXPECT_FALSE(lock) << i;
    }
  }
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->action, "login:address");
  EXPECT_EQ(lock->seconds, 900);
  const Attempt next(kKey, kSignIn, "user21@example.org", "203.0.113.9", std::nullopt);
  EXPECT_EQ(wait(next, t0), 900);
  // Other addresses are untouched.
  const Attempt elsewhere(kKey, kSignIn, "user21@example.org", "203.0.113.10", std::nullopt);
  EXPECT_FALSE(wait(elsewhere, t0));
}

TEST_F(LockoutTest, RowsHoldNoAddressInClearAndArePurged) {
  const Attempt a(kKey, kSignIn, "ana@example.org", "203.0.113.7", 1);
  fail(a, 5, t0);
  server.db().transaction([&](db::Connection& c) { a.remember(c, t0); });
  for (const auto& row : server.db().query("SELECT subject_hash FROM auth_throttles UNION ALL "
                                           "SELECT subject_hash FROM auth_known_addresses")) {
    const auto& h = row.text("subject_hash");
    EXPECT_EQ(h.size(), 64u);
    EXPECT_EQ(h.find_first_not_of("0123456789abcdef"), std::string::npos) << h;
  }
  EXPECT_EQ(rows("auth_throttles"), 3);

  // Two days on, any failure clears what no longer matters.
  const Attempt b(kKey, kSignIn, "ben@example.org", "203.0.113.8", std::nullopt);
  fail(b, 1, t0 + 48h);
  EXPECT_EQ(rows("auth_throttles"), 3);  // b's three counters only
  EXPECT_EQ(rows("auth_known_addresses"), 1);
  fail(b, 1, t0 + 61 * 24h);
  EXPECT_EQ(rows("auth_known_addresses"), 0);
}

// The same through the sign-in itself: the owner's success marks the
// address, the stranger's failures come from elsewhere.
TEST_F(LockoutTest, SignInKeepsTheOwnersAddressOpen) {
  api.create_user("ana@example.org");
  const auto ctx = auth::make_context(server.settings());
  const auth::Origin home{"198.51.100.1", std::nullopt};
  auto sign_in = [&](const auth::Origin& from, const std::string& password) {
    try {
      auth::sign_in(server.db(), ctx, from, "ana@example.org", password);
      return 200;
    } catch (const http::ApiError& e) {
      return e.status();
    }
  };
  ASSERT_EQ(sign_in(home, kPassword), 200);
  for (const char* address : {"203.0.113.1", "203.0.113.2"}) {
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(sign_in({address, std::nullopt}, "Wrong-password-1"), 401);
    EXPECT_EQ(sign_in({address, std::nullopt}, "Wrong-password-1"), 429);
    EXPECT_EQ(sign_in({address, std::nullopt}, kPassword), 429);
  }
  EXPECT_EQ(sign_in(home, kPassword), 200);
  // Ten failures across addresses slow a new address down a little.
  EXPECT_EQ(sign_in({"192.0.2.50", std::nullopt}, kPassword), 429);
}

}  // namespace
}  // namespace matwise::test
