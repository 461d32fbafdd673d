#include "http/detail/session.hpp"

#include <spdlog/spdlog.h>

#include <boost/beast/websocket/rfc6455.hpp>

#include "http/detail/live_session.hpp"

#include <cctype>

namespace matwise::http::detail {
namespace {

constexpr std::uint32_t kHeaderLimit = 16 * 1024;
constexpr std::size_t kDrainLimit = 64 * 1024 * 1024;

// The transport's request head in the dispatcher's terms; header names
// lower-cased once here so lookups compare plainly.
Request to_request(const bhttp::request_header<>& in) {
  Request req;
  req.method = std::string(in.method_string());
  req.target = std::string(in.target());
  req.headers.reserve(8);
  for (const auto& field : in) {
    std::string name(field.name_string());
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    req.headers.emplace_back(std::move(name), std::string(field.value()));
  }
  return req;
}

}  // namespace

void SessionRegistry::add(const std::shared_ptr<Connection>& s) {
  std::lock_guard lock(mutex_);
  sessions_.emplace(s.get(), s);
}

void SessionRegistry::remove(const Connection* s) {
  std::lock_guard lock(mutex_);
  sessions_.erase(s);
}

std::size_t SessionRegistry::size() const {
  std::lock_guard lock(mutex_);
  return sessions_.size();
}

void SessionRegistry::stop_all() {
  stopping_ = true;
  std::vector<std::shared_ptr<Connection>> live;
  {
    std::lock_guard lock(mutex_);
    for (auto& [p, w] : sessions_) {
      if (auto s = w.lock()) live.push_back(std::move(s));
    }
  }
  for (auto& s : live) s->stop();
}

Session::Session(tcp::socket&& socket, const SessionShared& shared) : stream_(std::move(socket)), shared_(shared) {
  beast::error_code ec;
  const auto peer = stream_.socket().remote_endpoint(ec);
  if (!ec) {
    auto address = peer.address();
    // An IPv4 client on a dual-stack socket counts as its IPv4 address.
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
      address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
    }
    peer_address_ = address.to_string();
  }
}

Session::~Session() { shared_.registry.remove(this); }

void Session::run() {
  shared_.registry.add(shared_from_this());
  net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->do_read(); });
}

void Session::stop() {
  net::post(stream_.get_executor(), [self = shared_from_this()] {
    self->stop_requested_ = true;
    if (!self->busy_) self->close();
  });
}

void Session::do_read() {
  busy_ = false;
  if (stop_requested_ || shared_.registry.stopping()) return close();
  parser_.emplace();
  parser_->header_limit(kHeaderLimit);
  // The largest body any path takes, so the head is read whole; the path's
  // own limit applies once its target is known.
  parser_->body_limit(shared_.dispatcher->largest_body_bytes());
  stream_.expires_after(shared_.idle_timeout);
  bhttp::async_read_header(stream_, buffer_, *parser_,
                           beast::bind_front_handler(&Session::on_header, shared_from_this()));
}

void Session::on_header(beast::error_code ec, std::size_t bytes) {
  if (ec) return on_read(ec, bytes);
  const auto limit = shared_.dispatcher->max_body_bytes_for(parser_->get().target());
  const auto length = parser_->content_length();
  if (length && *length > limit) return on_read(bhttp::error::body_limit, bytes);
  parser_->body_limit(limit);  // counts chunked bodies as they arrive
  bhttp::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Session::on_read, shared_from_this()));
}

void Session::on_read(beast::error_code ec, std::size_t) {
  busy_ = true;
  if (ec == bhttp::error::body_limit) {
    // The rest of the body is never read, so the connection cannot be reused.
    const auto& header = parser_->get();
    auto req = to_request(header);
    req.body_too_large = true;
    drain_on_close_ = true;
    return dispatch(std::move(req), false, header.version());
  }
  if (ec == bhttp::error::header_limit) {
    // An address or headers past the limit: answered, then the connection
    // closes, since the rest of the request was never read.
    Request req;
    req.method = "GET";
    req.headers_too_large = true;
    drain_on_close_ = true;
    return dispatch(std::move(req), false, 11);
  }
  if (ec) return close();  // end of stream, time-out, reset, or a stop
  auto message = parser_->release();
  const bool keep_alive = message.keep_alive();
  const unsigned version = message.version();
  if (beast::websocket::is_upgrade(message) && shared_.dispatcher->hub()) return upgrade(std::move(message));
  auto req = to_request(message);
  req.body = std::move(message.body());
  dispatch(std::move(req), keep_alive, version);
}

void Session::dispatch(Request req, bool keep_alive, unsigned version) {
  req.remote_address = client_address(peer_address_, req.headers, shared_.trusted_proxies);
  // The guard keeps the loop running while the handler is away, so a stop
  // that waits for the loops to run dry also waits for this answer.
  auto work = net::make_work_guard(stream_.get_executor());
  net::post(shared_.workers, [self = shared_from_this(), req = std::move(req), keep_alive, version,
                              work = std::move(work)]() mutable {
    auto out = self->shared_.dispatcher->handle(req);
    net::post(work.get_executor(), [self, out = std::move(out), keep_alive, version]() mutable {
      self->respond(std::move(out), keep_alive, version);
    });
  });
}

void Session::upgrade(bhttp::request<bhttp::string_body> message) {
  auto req = to_request(message);
  req.remote_address = client_address(peer_address_, req.headers, shared_.trusted_proxies);
  auto handshake = std::make_shared<bhttp::request<bhttp::string_body>>(std::move(message));
  auto work = net::make_work_guard(stream_.get_executor());
  net::post(shared_.workers, [self = shared_from_this(), req = std::move(req), handshake,
                              work = std::move(work)]() mutable {
    auto opening = self->shared_.dispatcher->open_live(req);
    net::post(work.get_executor(), [self, opening = std::move(opening), handshake]() mutable {
      if (!opening.topic) return self->respond(std::move(opening.refusal), false, handshake->version());
      if (self->stop_requested_ || self->shared_.registry.stopping()) return self->close();
      auto channel = std::make_shared<LiveSession>(self->stream_.release_socket(), self->shared_,
                                                   std::move(*opening.topic));
      channel->run(std::move(*handshake), std::move(opening.protocol));
    });
  });
}

void Session::respond(Response out, bool keep_alive, unsigned version) {
  keep_alive = keep_alive && !stop_requested_ && !shared_.registry.stopping();
  response_ = std::make_shared<bhttp::response<bhttp::string_body>>(static_cast<bhttp::status>(out.status), version);
  auto& res = *response_;
  for (auto& [name, value] : out.headers) res.insert(name, value);
  res.keep_alive(keep_alive);
  const auto length = out.body.size();
  if (!out.omit_body) res.body() = std::move(out.body);
  if (out.status != 204 && out.status != 304) res.content_length(length);

  stream_.expires_after(shared_.idle_timeout);
  bhttp::async_write(stream_, res,
                     beast::bind_front_handler(&Session::on_write, shared_from_this(), keep_alive));
}

void Session::on_write(bool keep_alive, beast::error_code ec, std::size_t) {
  response_.reset();
  if (!ec && drain_on_close_) return linger();
  if (ec || !keep_alive) return close();
  do_read();
}

// After refusing an oversized body the client may still be sending it; closing
// at once would reset the connection and could destroy our answer before the
// client reads it. So stop sending, read and drop what comes, then close.
void Session::linger() {
  beast::error_code ec;
  stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
  stream_.expires_after(std::chrono::seconds(5));
  drain_buffer_ = std::make_shared<std::array<char, 16384>>();
  drain_next();
}

void Session::drain_next() {
  stream_.async_read_some(net::buffer(*drain_buffer_),
                          [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                            self->drained_ += n;
                            if (ec || self->drained_ > kDrainLimit) return self->close();
                            self->drain_next();
                          });
}

void Session::close() {
  beast::error_code ec;
  stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
  stream_.close();
}

}  // namespace matwise::http::detail
