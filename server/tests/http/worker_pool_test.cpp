#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "http/envelope.hpp"
#include "http/server.hpp"
#include "support/http_client.hpp"

namespace matwise::http {
namespace {

std::unique_ptr<HttpServer> start_server(Router router, unsigned workers) {
  ServerOptions options;
  options.port = 0;
  options.threads = 1;  // one loop: every connection shares it
  options.workers = workers;
  auto server = std::make_unique<HttpServer>(std::make_shared<Dispatcher>(std::move(router), DispatcherOptions{}),
                                             options);
  server->start();
  return server;
}

// A handler that waits (a password hash, a slow query) must not hold up the
// other connections of its loop.
TEST(WorkerPoolTest, SlowHandlerDoesNotHoldUpOtherConnections) {
  std::promise<void> entered, release;
  auto released = release.get_future().share();
  Router router;
  router.get("/api/test/slow", [&, released](RequestContext&) {
    entered.set_value();
    released.wait();
    return ok("slow");
  });
  router.get("/api/test/fast", [](RequestContext&) { return ok("fast"); });
  auto server = start_server(std::move(router), 2);
  test::HttpClient client(server->port());

  auto slow = std::async(std::launch::async, [&] { return client.get("/api/test/slow"); });
  entered.get_future().wait();
  // Answered while the slow handler still holds its worker.
  EXPECT_EQ(client.get("/api/test/fast").json()["data"], "fast");
  release.set_value();
  EXPECT_EQ(slow.get().json()["data"], "slow");
}

// When every worker is busy the request waits for one; no thread is added.
TEST(WorkerPoolTest, FullPoolQueuesTheNextRequest) {
  std::promise<void> entered, release;
  auto released = release.get_future().share();
  std::mutex m;
  std::set<std::thread::id> handler_threads;
  auto record = [&] {
    std::lock_guard lock(m);
    handler_threads.insert(std::this_thread::get_id());
  };
  Router router;
  router.get("/api/test/slow", [&, released](RequestContext&) {
    record();
    entered.set_value();
    released.wait();
    return ok("slow");
  });
  router.get("/api/test/fast", [&](RequestContext&) {
    record();
    return ok("fast");
  });
  auto server = start_server(std::move(router), 1);
  test::HttpClient client(server->port());

  auto slow = std::async(std::launch::async, [&] { return client.get("/api/test/slow"); });
  entered.get_future().wait();
  auto queued = std::async(std::launch::async, [&] { return client.get("/api/test/fast"); });
  release.set_value();
  EXPECT_EQ(slow.get().status, 200);
  EXPECT_EQ(queued.get().status, 200);

  std::vector<std::future<test::HttpResponse>> burst;
  for (int i = 0; i < 16; ++i) {
    burst.push_back(std::async(std::launch::async, [&] { return client.get("/api/test/fast"); }));
  }
  for (auto& f : burst) EXPECT_EQ(f.get().status, 200);
  // Every handler ran on the pool's one thread, so the second request had
  // to wait for the first to finish.
  EXPECT_EQ(handler_threads.size(), 1u);
  EXPECT_EQ(handler_threads.count(std::this_thread::get_id()), 0u);
}

}  // namespace
}  // namespace matwise::http
