#include <gtest/gtest.h>

#include <thread>

#include "http/error.hpp"
#include "live/postgres_relay.hpp"
#include "support/accounts.hpp"
#include "support/live_client.hpp"
#include "support/test_server.hpp"

namespace matwise::test {
namespace {

using namespace std::chrono_literals;

TestServerOptions with_test_channel() {
  TestServerOptions o;
  o.extra_routes = [](http::Router& r) {
    r.live("/api/test/live/{topic}", [](http::RequestContext& ctx) {
      ctx.require_caller();
      if (ctx.param("topic") == "secret") throw http::ApiError::forbidden();
      return "test:" + ctx.param("topic");
    });
  };
  return o;
}

template <typename Pred>
bool eventually(Pred pred, std::chrono::milliseconds limit = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

std::string token_of(TestServer& server, const std::string& email) {
  AccountClient accounts(server);
  accounts.create_user(email);
  return accounts.session(email)["access_token"].get<std::string>();
}

TEST(LiveChannelTest, AChannelReceivesWhatIsPublishedOnItsOwnTopic) {
  TestServer server(with_test_channel());
  const auto token = token_of(server, "coach@example.com");
  LiveClient one(server.port(), "/api/test/live/one", token);
  LiveClient two(server.port(), "/api/test/live/two", token);
  ASSERT_FALSE(one.refused());
  ASSERT_FALSE(two.refused());
  // Browsers refuse an answer that does not name the sub-protocol they offered.
  EXPECT_EQ(one.protocol(), "Bearer-" + token);
  ASSERT_TRUE(eventually([&] { return server.hub().subscribers() == 2; }));

  server.hub().publish("test:one", R"({"event":"first"})");
  server.hub().publish("test:two", R"({"event":"second"})");
  EXPECT_EQ(one.next_text(), R"({"event":"first"})");
  // The first text two receives is its own topic's: it never saw "first".
  EXPECT_EQ(two.next_text(), R"({"event":"second"})");
}

TEST(LiveChannelTest, RefusedHandshakesAreAnsweredAsHttp) {
  TestServer server(with_test_channel());
  const auto token = token_of(server, "coach@example.com");
  const struct {
    const char* path;
    std::optional<std::string> token;
    int status;
  } cases[] = {
      {"/api/test/live/one", std::nullopt, 401},
      {"/api/test/live/one", std::string("not-a-token"), 401},
      {"/api/test/live/secret", token, 403},
      {"/api/test/nowhere", token, 404},
  };
  for (const auto& c : cases) {
    LiveClient client(server.port(), c.path, c.token);
    EXPECT_EQ(client.refused_status(), c.status) << c.path;
  }
  EXPECT_EQ(server.hub().subscribers(), 0u);
  // A plain request to a channel's address is told to upgrade.
  const auto plain = server.client().get("/api/test/live/one", {{"Authorization", "Bearer " + token}});
  EXPECT_EQ(plain.status, 426);
}

TEST(LiveChannelTest, AClosedChannelLeavesItsTopic) {
  TestServer server(with_test_channel());
  const auto token = token_of(server, "coach@example.com");
  {
    LiveClient client(server.port(), "/api/test/live/one", token);
    ASSERT_TRUE(eventually([&] { return server.hub().subscribers() == 1; }));
  }
  EXPECT_TRUE(eventually([&] { return server.hub().subscribers() == 0; }));
}

TEST(LiveChannelTest, PublicationsCrossToTheChannelsOfAnotherInstanceOnPostgres) {
  if (!TestDatabase::using_postgres()) GTEST_SKIP() << "instances share events through PostgreSQL only";
  TestServer first(with_test_channel());
  auto second_options = with_test_channel();
  second_options.same_service_as = &first;
  TestServer second(second_options);
  ASSERT_TRUE(eventually([&] {
    return live::relay_listening(*first.hub().relay()) && live::relay_listening(*second.hub().relay());
  }));
  // A token of the first instance opens a channel on the second.
  const auto token = token_of(first, "coach@example.com");
  LiveClient on_second(second.port(), "/api/test/live/one", token);
  LiveClient on_first(first.port(), "/api/test/live/one", token);
  ASSERT_FALSE(on_second.refused());
  ASSERT_TRUE(eventually([&] { return second.hub().subscribers() == 1 && first.hub().subscribers() == 1; }));

  first.hub().publish("test:one", R"({"event":"from-first"})");
  EXPECT_EQ(on_second.next_text(), R"({"event":"from-first"})");
  // Its own instance delivers once, not again when the notification comes back.
  second.hub().publish("test:one", R"({"event":"from-second"})");
  EXPECT_EQ(on_first.next_text(), R"({"event":"from-first"})");
  EXPECT_EQ(on_first.next_text(), R"({"event":"from-second"})");
  EXPECT_EQ(on_second.next_text(), R"({"event":"from-second"})");
}

}  // namespace
}  // namespace matwise::test
