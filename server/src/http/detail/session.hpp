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

#include "http/dispatcher.hpp"

namespace matwise::http::detail {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = boost::asio::ip::tcp;

class Session;

// The live sessions, so a stop can close the idle ones and let busy ones
// finish their answer first.
class SessionRegistry {
 public:
  void add(const std::shared_ptr<Session>& s);
  void remove(const Session* s);
  void stop_all();
  bool stopping() const { return stopping_.load(); }

 private:
  std::mutex mutex_;
  std::unordered_map<const Session*, std::weak_ptr<Session>> sessions_;
  std::atomic<bool> stopping_{false};
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket&& socket, std::shared_ptr<const Dispatcher> dispatcher, SessionRegistry& registry,
          std::chrono::seconds idle_timeout);
  ~Session();

  void run();
  // Posted by a stop: an idle connection closes now, a busy one after its answer.
  void stop();

 private:
  void do_read();
  void on_read(beast::error_code ec, std::size_t bytes);
  void respond(Request req, bool keep_alive, unsigned version);
  void on_write(bool keep_alive, beast::error_code ec, std::size_t bytes);
  void close();
  void linger();
  void drain_next();

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
  std::shared_ptr<bhttp::response<bhttp::string_body>> response_;
  std::shared_ptr<const Dispatcher> dispatcher_;
  SessionRegistry& registry_;
  std::chrono::seconds idle_timeout_;
  std::string remote_address_;
  bool busy_ = false;
  bool stop_requested_ = false;
  bool drain_on_close_ = false;
  std::size_t drained_ = 0;
  std::shared_ptr<std::array<char, 16384>> drain_buffer_;
};

}  // namespace matwise::http::detail
