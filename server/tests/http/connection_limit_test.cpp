#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "http/envelope.hpp"
#include "http/server.hpp"

namespace matwise::http {
namespace {

// A connection the test holds open between requests.
class Connection {
 public:
  explicit Connection(unsigned short port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (fd_ < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("connect failed");
  }
  ~Connection() { close(); }

  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  void send_request() {
    const std::string request = "GET /api/test/ping HTTP/1.1\r\nHost: x\r\n\r\n";
    ::send(fd_, request.data(), request.size(), MSG_NOSIGNAL);
  }

  // The status of the next answer, or 0 when the connection ends without one.
  int read_status() {
    std::string data;
    char buf[4096];
    // Every answer here is short: the head and its small body arrive together.
    while (data.find("\r\n\r\n") == std::string::npos) {
      const auto n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) return 0;
      data.append(buf, static_cast<std::size_t>(n));
    }
    return std::stoi(data.substr(data.find(' ') + 1, 3));
  }

 private:
  int fd_;
};

std::unique_ptr<HttpServer> start_server(std::size_t max_connections) {
  Router router;
  router.get("/api/test/ping", [](RequestContext&) { return ok("pong"); });
  ServerOptions options;
  options.port = 0;
  options.threads = 1;
  options.workers = 1;
  options.max_connections = max_connections;
  auto server = std::make_unique<HttpServer>(std::make_shared<Dispatcher>(std::move(router), DispatcherOptions{}),
                                             options);
  server->start();
  return server;
}

TEST(ConnectionLimitTest, ConnectionsBeyondTheCapAreClosedAtOnce) {
  auto server = start_server(2);
  Connection first(server->port()), second(server->port());
  for (auto* c : {&first, &second}) {
    c->send_request();
    ASSERT_EQ(c->read_status(), 200);  // served, and kept open
  }
  ASSERT_EQ(server->open_connections(), 2u);

  Connection refused(server->port());
  refused.send_request();
  EXPECT_EQ(refused.read_status(), 0);

  // Those already open are still served.
  second.send_request();
  EXPECT_EQ(second.read_status(), 200);

  // A closed connection frees its place.
  first.close();
  while (server->open_connections() > 1) std::this_thread::yield();
  Connection later(server->port());
  later.send_request();
  EXPECT_EQ(later.read_status(), 200);
}

// Counts the listener's complaints, whichever thread logs them. The count
// lives outside the sink, so the test polls a plain atomic rather than a
// polymorphic object that the logging threads use at the same time.
class AcceptFailures : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit AcceptFailures(std::shared_ptr<std::atomic<int>> count) : count_(std::move(count)) {}

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (std::string_view(msg.payload.data(), msg.payload.size()).starts_with("accept failed")) ++*count_;
  }
  void flush_() override {}

 private:
  std::shared_ptr<std::atomic<int>> count_;
};

TEST(ConnectionLimitTest, ListenerPausesWhenOutOfFileDescriptorsAndRecovers) {
  auto server = start_server(100);
  auto failures = std::make_shared<std::atomic<int>>(0);
  auto previous = spdlog::default_logger();
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", std::make_shared<AcceptFailures>(failures)));

  rlimit original{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &original), 0);
  struct Restore {
    rlimit limit;
    std::shared_ptr<spdlog::logger> logger;
    ~Restore() {
      ::setrlimit(RLIMIT_NOFILE, &limit);
      spdlog::set_default_logger(logger);
    }
  } restore{original, previous};

  // The lowest free descriptor becomes the last one the process may open:
  // the client's socket takes it and the server's accept finds none.
  const int probe = ::dup(0);
  ASSERT_GE(probe, 0);
  ::close(probe);
  rlimit tight = original;
  tight.rlim_cur = static_cast<rlim_t>(probe) + 1;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);

  Connection waiting(server->port());
  while (failures->load() == 0) std::this_thread::yield();
  ::setrlimit(RLIMIT_NOFILE, &original);

  waiting.send_request();
  EXPECT_EQ(waiting.read_status(), 200);
  // A listener that retried at once would have failed thousands of times by now.
  EXPECT_LT(failures->load(), 20);
}

}  // namespace
}  // namespace matwise::http
