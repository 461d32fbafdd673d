#include <spdlog/spdlog.h>

#include <condition_variable>
#include <thread>
#include <vector>

#include "http/detail/session.hpp"
#include "http/server.hpp"

namespace matwise::http {

using namespace detail;

struct HttpServer::Impl {
  Impl(std::shared_ptr<const Dispatcher> d, ServerOptions o)
      : dispatcher(std::move(d)), options(std::move(o)), ioc(static_cast<int>(std::max(1u, options.threads))),
        acceptor(net::make_strand(ioc)) {}

  void accept() {
    acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
      if (ec) {
        if (!acceptor.is_open()) return;  // stopped
        spdlog::warn("accept failed: {}", ec.message());
      } else {
        std::make_shared<Session>(std::move(socket), dispatcher, registry, options.idle_timeout)->run();
      }
      accept();
    });
  }

  std::shared_ptr<const Dispatcher> dispatcher;
  ServerOptions options;
  net::io_context ioc;
  tcp::acceptor acceptor;
  SessionRegistry registry;
  std::vector<std::thread> threads;
  unsigned short port = 0;
  bool started = false;
  std::mutex stop_mutex;
  bool stopped = false;
};

HttpServer::HttpServer(std::shared_ptr<const Dispatcher> dispatcher, ServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(dispatcher), std::move(options))) {}

HttpServer::~HttpServer() { stop(); }

void HttpServer::start() {
  auto& i = *impl_;
  const tcp::endpoint endpoint(net::ip::make_address(i.options.bind), i.options.port);
  i.acceptor.open(endpoint.protocol());
  i.acceptor.set_option(net::socket_base::reuse_address(true));
  i.acceptor.bind(endpoint);
  i.acceptor.listen(net::socket_base::max_listen_connections);
  i.port = i.acceptor.local_endpoint().port();
  i.accept();
  const unsigned n = std::max(1u, i.options.threads);
  for (unsigned t = 0; t < n; ++t) i.threads.emplace_back([&i] { i.ioc.run(); });
  i.started = true;
}

unsigned short HttpServer::port() const { return impl_->port; }

void HttpServer::stop() {
  auto& i = *impl_;
  std::lock_guard guard(i.stop_mutex);
  if (i.stopped || !i.started) return;
  i.stopped = true;
  net::post(i.acceptor.get_executor(), [&i] {
    beast::error_code ec;
    i.acceptor.close(ec);
  });
  i.registry.stop_all();

  // The threads return once the last connection is closed; past the grace
  // period the remaining work is abandoned.
  std::mutex m;
  std::condition_variable cv;
  bool joined = false;
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    if (!cv.wait_for(lock, i.options.shutdown_grace, [&] { return joined; })) {
      spdlog::warn("requests still running after the grace period; stopping anyway");
      i.ioc.stop();
    }
  });
  for (auto& t : i.threads) t.join();
  {
    std::lock_guard lock(m);
    joined = true;
  }
  cv.notify_one();
  watchdog.join();
  i.threads.clear();
}

void HttpServer::run_until_signal() {
  if (!impl_->started) start();
  // A separate context: the server's threads stay free for requests.
  net::io_context signals_ioc;
  net::signal_set signals(signals_ioc, SIGINT, SIGTERM);
  signals.async_wait([](beast::error_code, int sig) {
    spdlog::info("signal {} received, finishing requests in flight", sig);
  });
  signals_ioc.run();
  stop();
  spdlog::info("stopped");
}

}  // namespace matwise::http
