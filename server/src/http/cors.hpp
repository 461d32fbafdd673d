#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "http/request.hpp"

namespace matwise::http {

// Cross-origin access for an explicit list of origins, credentials allowed.
// An origin is compared whole (scheme, host and port), never by prefix.
class Cors {
 public:
  explicit Cors(std::vector<std::string> allowed_origins);

  bool allowed(std::string_view origin) const;
  bool is_preflight(const Request& req) const;
  // Headers for a request from an allowed origin, added to any answer.
  void decorate(const Request& req, Response& res) const;
  // The answer to a preflight from an allowed origin.
  Response preflight(const Request& req) const;

 private:
  std::vector<std::string> origins_;
};

}  // namespace matwise::http
