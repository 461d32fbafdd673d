#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "http/client_address.hpp"
#include "http/dispatcher.hpp"

namespace matwise::http {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  unsigned short port = 8080;  // 0 picks a free port (tests)
  // Event loops that read, write and dispatch; they never run a handler.
  unsigned threads = 2;
  // The pool that runs the handlers. When every worker is busy, requests
  // wait in its queue: the number of threads never grows with the load.
  unsigned workers = 4;
  // Connections accepted beyond this many open ones are closed at once.
  std::size_t max_connections = 10000;
  // Whose X-Forwarded-For names the client.
  TrustedProxies trusted_proxies;
  // How long requests in flight may take to finish once a stop is asked.
  std::chrono::milliseconds shutdown_grace{20000};
  std::chrono::seconds idle_timeout{60};
};

// The HTTP listener on a pool of threads. The transport lives behind this
// interface so only its two source files pay for the networking headers.
class HttpServer {
 public:
  HttpServer(std::shared_ptr<const Dispatcher> dispatcher, ServerOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and starts serving on the thread pool; throws when the address is taken.
  void start();
  // The bound port (useful with port 0).
  unsigned short port() const;
  // Connections open now (accepted and not yet closed).
  std::size_t open_connections() const;
  // Stops accepting, lets requests in flight finish (up to the grace period)
  // and joins the threads. Safe to call more than once.
  void stop();
  // Blocks until SIGINT or SIGTERM, then stops as above.
  void run_until_signal();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace matwise::http
