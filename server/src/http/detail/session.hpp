#pragma once
// Transport internals shared by listener.cpp and session.cpp only.

// Boost 1.74 Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "http/client_address.hpp"
#include "http/dispatcher.hpp"

namespace matwise::http::detail {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// An open connection: an HTTP session or a live channel.
class Connection {
 public:
  virtual ~Connection() = default;
  // Posted by a stop: an idle connection closes now, a busy one after its answer.
  virtual void stop() = 0;
};

// The open connections, so a stop can close the idle ones and let busy ones
// finish their answer first, and the listener can count them.
class SessionRegistry {
 public:
  void add(const std::shared_ptr<Connection>& s);
  void remove(const Connection* s);
  void stop_all();
  bool stopping() const { return stopping_.load(); }
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<const Connection*, std::weak_ptr<Connection>> sessions_;
  std::atomic<bool> stopping_{false};
};

// What every session of one server uses; the server owns it, and it outlives
// the sessions.
struct SessionShared {
  std::shared_ptr<const Dispatcher> dispatcher;
  SessionRegistry& registry;
  // Handlers run here, never on a connection's loop.
  net::thread_pool& workers;
  const TrustedProxies& trusted_proxies;
  std::chrono::seconds idle_timeout;
};

// One connection, driven by its own loop's thread (each loop has one thread,
// so the loop is the session's strand): read a request, post it to the
// worker pool, take the answer back on the loop, write it, read the next.
class Session final : public Connection, public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket&& socket, const SessionShared& shared);
  ~Session() override;

  void run();
  void stop() override;

 private:
  void do_read();
  void on_header(beast::error_code ec, std::size_t bytes);
  void on_read(beast::error_code ec, std::size_t bytes);
  void dispatch(Request req, bool keep_alive, unsigned version);
  // A WebSocket handshake: the rights are checked on a worker, then the
  // socket moves to a live channel, which never occupies a worker.
  void upgrade(bhttp::request<bhttp::string_body> message);
  void respond(Response out, bool keep_alive, unsigned version);
  void on_write(bool keep_alive, beast::error_code ec, std::size_t bytes);
  void close();
  void linger();
  void drain_next();

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
  std::shared_ptr<bhttp::response<bhttp::string_body>> response_;
  const SessionShared& shared_;
  // The socket's peer; the client address of each request starts from it.
  std::string peer_address_;
  bool busy_ = false;
  bool stop_requested_ = false;
  bool drain_on_close_ = false;
  std::size_t drained_ = 0;
  std::shared_ptr<std::array<char, 16384>> drain_buffer_;
};

}  // namespace matwise::http::detail
