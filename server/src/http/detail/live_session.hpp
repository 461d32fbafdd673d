#pragma once
// A live channel: a WebSocket that follows one topic of the hub. Transport
// internals, used by session.cpp only.

#include <boost/beast/websocket.hpp>

#include <deque>
#include <optional>
#include <string>

#include "http/detail/session.hpp"
#include "live/hub.hpp"

namespace matwise::http::detail {

namespace websocket = boost::beast::websocket;

// Driven by its loop's thread like an HTTP session. The hub hands it texts
// from any thread; they queue here and are written one at a time. A reader
// that falls too far behind is dropped, so it never holds up the others or
// grows the server's memory; its client reconnects.
class LiveSession final : public Connection,
                          public live::Subscriber,
                          public std::enable_shared_from_this<LiveSession> {
 public:
  LiveSession(tcp::socket&& socket, const SessionShared& shared, std::string topic);
  ~LiveSession() override;

  void run(bhttp::request<bhttp::string_body> handshake, std::optional<std::string> protocol);
  void stop() override;
  void deliver(const live::Text& text) override;

 private:
  void on_accept(beast::error_code ec);
  void do_read();
  void on_read(beast::error_code ec, std::size_t bytes);
  void enqueue(live::Text text);
  void write_next();
  void on_write(beast::error_code ec, std::size_t bytes);
  void schedule_heartbeat();
  void drop();
  void leave();

  websocket::stream<beast::tcp_stream> ws_;
  const SessionShared& shared_;
  live::Hub& hub_;
  std::string topic_;
  // Bounded, so ten thousand idle channels do not each hold a read buffer of
  // several kilobytes.
  beast::flat_buffer buffer_;
  std::deque<live::Text> queue_;
  net::steady_timer heartbeat_;
  bool subscribed_ = false;
  bool closing_ = false;
};

}  // namespace matwise::http::detail
