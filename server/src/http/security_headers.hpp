#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "http/request.hpp"

namespace matwise::http {

// The headers that tell a browser how little to trust what we send.
class SecurityHeaders {
 public:
  // extra_connect_sources: origins the client document may call besides its
  // own (the analytics and crash-report hosts of its build).
  explicit SecurityHeaders(std::vector<std::string> extra_connect_sources = {});

  // The client document's Content-Security-Policy: its own scripts only, no
  // inline script; inline styles only those whose hashes are given
  // ("'sha256-…' …", the base styles the build writes into the document).
  void add_document_policy(const Request& req, Response& res, std::string_view style_hashes) const;

  // Headers for every answer: no sniffing, no referrer, never framed; API
  // answers cannot act as a page and are not stored when they answer a
  // request with credentials (a bearer token, a cookie, or any /api/auth/ call).
  void apply(const Request& req, Response& res, bool api) const;

 private:
  std::string connect_extra_;
};

}  // namespace matwise::http
