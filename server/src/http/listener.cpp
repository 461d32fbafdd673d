#include <spdlog/spdlog.h>

#include <condition_variable>
#include <thread>
#include <vector>

#include "http/detail/session.hpp"
#include "http/server.hpp"

namespace matwise::http {

using namespace detail;

// One event loop per thread, each with its own connections (as nginx has
// one per worker): threads never contend for one shared loop, and a
// connection's handlers always run on the same thread without a strand.
// Accepting has a loop and thread of its own, so a stop closes the door at
// once even while every worker is busy with a slow request.
struct HttpServer::Impl {
  using WorkGuard = net::executor_work_guard<net::io_context::executor_type>;

  Impl(std::shared_ptr<const Dispatcher> d, ServerOptions o) : dispatcher(std::move(d)), options(std::move(o)) {
    const unsigned n = std::max(1u, options.threads);
    for (unsigned t = 0; t < n; ++t) {
      contexts.push_back(std::make_unique<net::io_context>(1));
      guards.emplace_back(net::make_work_guard(*contexts.back()));
    }
    acceptor = std::make_unique<tcp::acceptor>(accept_context);
  }

  void accept() {
    auto& target = *contexts[next_context++ % contexts.size()];
    acceptor->async_accept(target, [this](beast::error_code ec, tcp::socket socket) {
      if (ec) {
        if (!acceptor->is_open()) return;  // stopped
        spdlog::warn("accept failed: {}", ec.message());
      } else {
        socket.set_option(tcp::no_delay(true), ec);
        std::make_shared<Session>(std::move(socket), dispatcher, registry, options.idle_timeout)->run();
      }
      accept();
    });
  }

  std::shared_ptr<const Dispatcher> dispatcher;
  ServerOptions options;
  // Before the loops: sessions abandoned after the grace period die with their
  // loop and take themselves out of the registry, which must still exist then.
  SessionRegistry registry;
  std::vector<std::unique_ptr<net::io_context>> contexts;
  std::vector<WorkGuard> guards;
  net::io_context accept_context{1};
  std::unique_ptr<tcp::acceptor> acceptor;
  std::size_t next_context = 0;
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
  i.acceptor->open(endpoint.protocol());
  i.acceptor->set_option(net::socket_base::reuse_address(true));
  i.acceptor->bind(endpoint);
  i.acceptor->listen(net::socket_base::max_listen_connections);
  i.port = i.acceptor->local_endpoint().port();
  i.accept();
  for (auto& ctx : i.contexts) i.threads.emplace_back([c = ctx.get()] { c->run(); });
  i.threads.emplace_back([&i] { i.accept_context.run(); });
  i.started = true;
}

unsigned short HttpServer::port() const { return impl_->port; }

void HttpServer::stop() {
  auto& i = *impl_;
  std::lock_guard guard(i.stop_mutex);
  if (i.stopped || !i.started) return;
  i.stopped = true;
  net::post(i.acceptor->get_executor(), [&i] {
    beast::error_code ec;
    i.acceptor->close(ec);
  });
  i.registry.stop_all();
  // Each loop now ends once its last connection has closed.
  for (auto& g : i.guards) g.reset();

  // The threads return once the last connection is closed; past the grace
  // period the remaining work is abandoned.
  std::mutex m;
  std::condition_variable cv;
  bool joined = false;
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    if (!cv.wait_for(lock, i.options.shutdown_grace, [&] { return joined; })) {
      spdlog::warn("requests still running after the grace period; stopping anyway");
      for (auto& ctx : i.contexts) ctx->stop();
      i.accept_context.stop();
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
