/*
 * Runs the test WebSocket client on Boost.Beast, blocking on a private io_context. The constructor
 * connects to the loopback port and runs the handshake. If the handshake fails, it records the
 * HTTP status through declined_status. If it succeeds, it keeps the sub-protocol the server
 * answered and marks the stream open. next_text drives one asynchronous read at a time against a
 * deadline. Once the open flag is cleared, next_text and the destructor do nothing more, so a
 * refused, timed-out or failed client stays finished.
 */
#include "support/live_client.hpp"

// Boost 1.74 Asio uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace matwise::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;

// The members are declared in this order because ws is constructed on io. open becomes true only
// after a successful handshake.
struct LiveClient::Impl {
  net::io_context io;
  websocket::stream<beast::tcp_stream> ws{io};
  beast::flat_buffer buffer;
  bool open = false;
};

namespace {

// Sends a hand-built upgrade request over plain TCP and returns the reply's HTTP status, or -1
// when connecting, writing or reading fails. The request carries the same path and the same Bearer
// sub-protocol as the real handshake, so the server judges both alike.
int declined_status(unsigned short port, const std::string& path, const std::optional<std::string>& access_token) {
  net::io_context io;
  beast::tcp_stream stream(io);
  beast::error_code ec;
  stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), ec);
  if (ec) return -1;
  beast::http::request<beast::http::empty_body> req(beast::http::verb::get, path, 11);
  req.set(beast::http::field::host, "127.0.0.1");
  req.set(beast::http::field::upgrade, "websocket");
  req.set(beast::http::field::connection, "Upgrade");
  req.set(beast::http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
  req.set(beast::http::field::sec_websocket_version, "13");
  if (access_token) req.set(beast::http::field::sec_websocket_protocol, "Bearer-" + *access_token);
  beast::http::write(stream, req, ec);
  beast::flat_buffer buffer;
  beast::http::response<beast::http::string_body> res;
  if (!ec) beast::http::read(stream, buffer, res, ec);
  return ec ? -1 : static_cast<int>(res.result_int());
}

}  // namespace

LiveClient::LiveClient(unsigned short port, const std::string& path, const std::optional<std::string>& access_token)
    : impl_(std::make_unique<Impl>()) {
  auto& ws = impl_->ws;
  // This connect throws if nothing listens on the port; only a failed handshake is turned into a
  // refused status.
  beast::get_lowest_layer(ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  // The decorator adds the sub-protocol header to the upgrade request; without a token, no
  // sub-protocol is offered.
  ws.set_option(websocket::stream_base::decorator([access_token](websocket::request_type& req) {
    if (access_token) req.set(beast::http::field::sec_websocket_protocol, "Bearer-" + *access_token);
  }));
  websocket::response_type res;
  beast::error_code ec;
  ws.handshake(res, "127.0.0.1:" + std::to_string(port), path, ec);
  if (ec) {
    // This Beast version leaves the answer out of `res` when the upgrade is
    // declined, so the same handshake is sent again as plain HTTP to read it.
    refused_status_ = declined_status(port, path, access_token);
    return;
  }
  // Empty when the server's answer names no sub-protocol.
  protocol_ = std::string(res[beast::http::field::sec_websocket_protocol]);
  impl_->open = true;
}

LiveClient::~LiveClient() {
  if (!impl_->open) return;
  beast::error_code ec;
  impl_->ws.close(websocket::close_code::normal, ec);
}

// Each pass of the loop reads one whole message. Heartbeats loop back for another read under the
// same deadline, so wait bounds the total time, not the time per frame.
std::optional<std::string> LiveClient::next_text(std::chrono::milliseconds wait) {
  if (!impl_->open) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    auto& io = impl_->io;
    // Stays timed_out unless the completion handler ran.
    beast::error_code result = net::error::timed_out;
    bool done = false;
    impl_->buffer.clear();
    impl_->ws.async_read(impl_->buffer, [&](beast::error_code ec, std::size_t) {
      result = ec;
      done = true;
    });
    // An earlier run leaves the context stopped, so restart is needed before run_until can process
    // the new read.
    io.restart();
    io.run_until(deadline);
    if (!done) {
      // Cancelling a read breaks the stream; a timed-out client is finished.
      beast::get_lowest_layer(impl_->ws).cancel();
      io.restart();
      // Running again lets the cancelled read's handler complete before result and done, which it
      // captures by reference, go out of scope.
      io.run();
      impl_->open = false;
      return std::nullopt;
    }
    if (result) {
      impl_->open = false;
      return std::nullopt;
    }
    auto text = beast::buffers_to_string(impl_->buffer.data());
    // Any frame whose text contains the quoted word heartbeat is skipped.
    if (text.find("\"heartbeat\"") != std::string::npos) continue;
    return text;
  }
}

}  // namespace matwise::test
