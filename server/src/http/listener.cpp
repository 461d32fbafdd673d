#include <spdlog/spdlog.h>

#include <condition_variable>
#include <thread>
#include <vector>

#include "http/detail/session.hpp"
#include "http/server.hpp"

namespace matwise::http {

using namespace detail;

namespace {

// After a failed accept (out of file descriptors, say) the pending
// connection is still queued, so accepting again at once would fail again
// in a tight loop; a short pause lets closing connections free their slots.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

}  // namespace

// One event loop per network thread, each with its own connections (as
// nginx has one per worker): threads never contend for one shared loop, and
// a connection's steps always run on the same thread without a strand. The
// handlers run on a separate pool of workers, so a slow one (a password
// hash, a query) never holds up the other connections of its loop.
// Accepting has a loop and thread of its own, so a stop closes the door at
// once even while every thread is busy.
struct HttpServer::Impl {
  using WorkGuard = net::executor_work_guard<net::io_context::executor_type>;

  Impl(std::shared_ptr<const Dispatcher> d, ServerOptions o)
      : options(std::move(o)), workers(std::max(1u, options.workers)) {
    const unsigned n = std::max(1u, options.threads);
    for (unsigned t = 0; t < n; ++t) {
      contexts.push_back(std::make_unique<net::io_context>(1));
      guards.emplace_back(net::make_work_guard(*contexts.back()));
    }
    shared.emplace(SessionShared{std::move(d), registry, workers, options.trusted_proxies, options.idle_timeout});
    acceptor = std::make_unique<tcp::acceptor>(accept_context);
  }

  void accept() {
    auto& target = *contexts[next_context++ % contexts.size()];
    acceptor->async_accept(target, [this](beast::error_code ec, tcp::socket socket) {
      if (ec) {
        if (!acceptor->is_open()) return;  // stopped
        spdlog::warn("accept failed: {}; pausing {} ms", ec.message(), kAcceptPause.count());
        pause.expires_after(kAcceptPause);
        pause.async_wait([this](beast::error_code) {
          if (acceptor->is_open()) accept();
        });
        return;
      }
      if (registry.size() >= options.max_connections) {
        // Closed before a byte is read: a flood of connections costs a
        // file descriptor for a moment, never a session.
        if (!refusing) spdlog::warn("{} connections open; refusing new ones", options.max_connections);
        refusing = true;
        beast::error_code ignored;
        socket.close(ignored);
      } else {
        refusing = false;
        socket.set_option(tcp::no_delay(true), ec);
        std::make_shared<Session>(std::move(socket), *shared)->run();
      }
      accept();
    });
  }

  ServerOptions options;
  // Before the loops: sessions abandoned after the grace period die with their
  // loop and take themselves out of the registry, which must still exist then.
  SessionRegistry registry;
  std::optional<SessionShared> shared;
  std::vector<std::unique_ptr<net::io_context>> contexts;
  std::vector<WorkGuard> guards;
  // After the loops: handlers still queued hold sessions whose sockets
  // belong to a loop, so the pool must go first.
  net::thread_pool workers;
  net::io_context accept_context{1};
  std::unique_ptr<tcp::acceptor> acceptor;
  net::steady_timer pause{accept_context};
  bool refusing = false;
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

std::size_t HttpServer::open_connections() const { return impl_->registry.size(); }

void HttpServer::stop() {
  auto& i = *impl_;
  std::lock_guard guard(i.stop_mutex);
  if (i.stopped || !i.started) return;
  i.stopped = true;
  net::post(i.acceptor->get_executor(), [&i] {
    beast::error_code ec;
    i.acceptor->close(ec);
    i.pause.cancel();
  });
  i.registry.stop_all();
  // Each loop now ends once its last connection has closed.
  for (auto& g : i.guards) g.reset();

  // The threads return once the last connection is closed (a request on the
  // worker pool keeps its loop alive until its answer is written); past the
  // grace period the remaining work is abandoned.
  std::mutex m;
  std::condition_variable cv;
  bool joined = false;
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    if (!cv.wait_for(lock, i.options.shutdown_grace, [&] { return joined; })) {
      spdlog::warn("requests still running after the grace period; stopping anyway");
      for (auto& ctx : i.contexts) ctx->stop();
      i.accept_context.stop();
      i.workers.stop();
    }
  });
  for (auto& t : i.threads) t.join();
  // Handlers still running (only past the grace period) are waited for: a
  // thread cannot be cut short.
  i.workers.join();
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
