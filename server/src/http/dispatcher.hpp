#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "http/context.hpp"
#include "http/cors.hpp"
#include "http/error.hpp"
#include "http/request.hpp"
#include "http/router.hpp"
#include "http/security_headers.hpp"
#include "http/static_files.hpp"
#include "i18n/messages.hpp"
#include "live/hub.hpp"

namespace matwise::http {

struct DispatcherOptions {
  std::vector<std::string> cors_origins;
  // The built client; no static files are served when unset.
  std::optional<std::filesystem::path> client_dir;
  std::size_t max_body_bytes = 1024 * 1024;
  // Paths under this prefix (file uploads) take bodies up to large_body_bytes.
  std::string large_body_prefix;
  std::size_t large_body_bytes = 0;
  // Origins the client document may connect to besides its own.
  std::vector<std::string> csp_connect_sources;
  AuthResolver auth;  // unset: every request is anonymous
  // The live channels' subscriptions; unset: WebSocket handshakes are
  // answered like any GET.
  std::shared_ptr<live::Hub> hub;
};

// What a WebSocket handshake leads to: a channel on a topic, or a refusal
// answered as plain HTTP.
struct LiveOpening {
  std::optional<std::string> topic;
  // The sub-protocol the client offered that the answer must name.
  std::optional<std::string> protocol;
  Response refusal;
};

// Turns a request into a response: CORS, routing, the client's files, the
// error body, the security headers and the access log. Knows nothing of sockets, so tests can call
// it directly and the transport stays in the session code.
class Dispatcher {
 public:
  Dispatcher(Router router, DispatcherOptions options);

  Response handle(const Request& req) const noexcept;
  // A WebSocket handshake: the caller comes from the sub-protocol
  // "Bearer-<access token>" (browsers cannot set headers on a WebSocket) or
  // the Authorization header; the route's live handler decides.
  LiveOpening open_live(const Request& req) const noexcept;
  std::size_t max_body_bytes() const { return options_.max_body_bytes; }
  // The limit of the request target's path, and the largest of all.
  std::size_t max_body_bytes_for(std::string_view target) const;
  std::size_t largest_body_bytes() const;
  live::Hub* hub() const { return options_.hub.get(); }

 private:
  Response route(const Request& req, const std::string& lang) const;
  LiveOpening route_live(const Request& req, const std::string& lang) const;
  Response failure(const ApiError& e, const std::string& lang) const;
  Response error_response(int status, std::string code, std::string key, const std::string& lang,
                          i18n::Vars vars = {}) const;

  Router router_;
  DispatcherOptions options_;
  Cors cors_;
  SecurityHeaders security_;
  std::unique_ptr<StaticFiles> static_files_;
};

}  // namespace matwise::http
