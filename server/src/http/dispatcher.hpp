#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "http/context.hpp"
#include "http/cors.hpp"
#include "http/request.hpp"
#include "http/router.hpp"
#include "http/security_headers.hpp"
#include "http/static_files.hpp"
#include "i18n/messages.hpp"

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
};

// Turns a request into a response: CORS, routing, the client's files, the
// error body, the security headers and the access log. Knows nothing of sockets, so tests can call
// it directly and the transport stays in the session code.
class Dispatcher {
 public:
  Dispatcher(Router router, DispatcherOptions options);

  Response handle(const Request& req) const noexcept;
  std::size_t max_body_bytes() const { return options_.max_body_bytes; }
  // The limit of the request target's path, and the largest of all.
  std::size_t max_body_bytes_for(std::string_view target) const;
  std::size_t largest_body_bytes() const;

 private:
  Response route(const Request& req, const std::string& lang) const;
  Response error_response(int status, std::string code, std::string key, const std::string& lang,
                          i18n::Vars vars = {}) const;

  Router router_;
  DispatcherOptions options_;
  Cors cors_;
  SecurityHeaders security_;
  std::unique_ptr<StaticFiles> static_files_;
};

}  // namespace matwise::http
