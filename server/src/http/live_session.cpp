#include "http/detail/live_session.hpp"

#include <spdlog/spdlog.h>

namespace matwise::http::detail {
namespace {

// Clients send nothing but control frames (which the WebSocket layer answers
// itself); a message larger than this is refused.
constexpr std::size_t kMaxIncoming = 512;
// Texts waiting for one reader; past this the reader is dropped.
constexpr std::size_t kMaxQueued = 64;
// Browsers cannot see protocol pings, so a text tells the page the channel lives.
constexpr auto kHeartbeatEvery = std::chrono::seconds(30);

const live::Text& heartbeat_text() {
  static const live::Text text = std::make_shared<const std::string>(R"({"event":"heartbeat"})");
  return text;
}

}  // namespace

LiveSession::LiveSession(tcp::socket&& socket, const SessionShared& shared, std::string topic)
    : ws_(std::move(socket)),
      shared_(shared),
      hub_(*shared.dispatcher->hub()),
      topic_(std::move(topic)),
      buffer_(kMaxIncoming),
      heartbeat_(ws_.get_executor()) {}

LiveSession::~LiveSession() {
  leave();
  shared_.registry.remove(this);
}

void LiveSession::run(bhttp::request<bhttp::string_body> handshake, std::optional<std::string> protocol) {
  shared_.registry.add(shared_from_this());
  // The WebSocket layer keeps its own time: the handshake must finish within
  // its limit, and a peer that answers no ping within the idle time is gone.
  beast::get_lowest_layer(ws_).expires_never();
  auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
  timeouts.idle_timeout = std::chrono::seconds(60);
  timeouts.keep_alive_pings = true;
  ws_.set_option(timeouts);
  ws_.read_message_max(kMaxIncoming);
  // Whole messages in one frame, and the smallest staging buffer: the
  // stream allocates one per channel, and a server never masks.
  ws_.auto_fragment(false);
  ws_.write_buffer_bytes(256);
  // The answer names the sub-protocol the client offered, as browsers require.
  ws_.set_option(websocket::stream_base::decorator([protocol = std::move(protocol)](websocket::response_type& res) {
    if (protocol) res.set(bhttp::field::sec_websocket_protocol, *protocol);
  }));
  auto request = std::make_shared<bhttp::request<bhttp::string_body>>(std::move(handshake));
  ws_.async_accept(*request, [self = shared_from_this(), request](beast::error_code ec) { self->on_accept(ec); });
}

void LiveSession::on_accept(beast::error_code ec) {
  if (ec) return;
  if (shared_.registry.stopping()) return drop();
  hub_.subscribe(topic_, shared_from_this());
  subscribed_ = true;
  schedule_heartbeat();
  do_read();
}

void LiveSession::do_read() {
  ws_.async_read(buffer_, beast::bind_front_handler(&LiveSession::on_read, shared_from_this()));
}

void LiveSession::on_read(beast::error_code ec, std::size_t) {
  if (ec) {
    // A close frame, a reset, a time-out or an oversized frame: the channel ends.
    leave();
    heartbeat_.cancel();
    return;
  }
  buffer_.consume(buffer_.size());
  do_read();
}

void LiveSession::deliver(const live::Text& text) {
  net::post(ws_.get_executor(), [self = shared_from_this(), text] { self->enqueue(text); });
}

void LiveSession::enqueue(live::Text text) {
  if (closing_ || !subscribed_) return;
  if (queue_.size() >= kMaxQueued) {
    spdlog::warn("live channel dropped: its reader fell {} messages behind", queue_.size());
    return drop();
  }
  queue_.push_back(std::move(text));
  if (queue_.size() == 1) write_next();
}

void LiveSession::write_next() {
  ws_.text(true);
  ws_.async_write(net::buffer(*queue_.front()), beast::bind_front_handler(&LiveSession::on_write, shared_from_this()));
}

void LiveSession::on_write(beast::error_code ec, std::size_t) {
  if (ec) return drop();
  queue_.pop_front();
  if (!queue_.empty() && !closing_) write_next();
}

void LiveSession::schedule_heartbeat() {
  heartbeat_.expires_after(kHeartbeatEvery);
  heartbeat_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (ec || self->closing_) return;
    self->enqueue(heartbeat_text());
    self->schedule_heartbeat();
  });
}

void LiveSession::stop() {
  net::post(ws_.get_executor(), [self = shared_from_this()] {
    if (self->closing_) return;
    self->closing_ = true;
    self->leave();
    self->heartbeat_.cancel();
    if (!self->ws_.is_open()) return self->drop();
    self->ws_.async_close(websocket::close_code::going_away, [self](beast::error_code) {});
  });
}

// Closes the socket under the pending operations; they finish with an error.
void LiveSession::drop() {
  closing_ = true;
  leave();
  heartbeat_.cancel();
  beast::error_code ec;
  beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
  beast::get_lowest_layer(ws_).close();
}

void LiveSession::leave() {
  if (!subscribed_) return;
  subscribed_ = false;
  hub_.unsubscribe(topic_, this);
}

}  // namespace matwise::http::detail
