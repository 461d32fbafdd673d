#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace matwise::http {

using Headers = std::vector<std::pair<std::string, std::string>>;

// A request as the dispatcher sees it, free of the transport's types.
struct Request {
  std::string method;  // upper case, as sent
  std::string target;  // path and query as sent
  Headers headers;     // names lower-cased by the session
  std::string body;
  // Set by the session when the body passed the size limit; the body is then empty.
  bool body_too_large = false;
  // Set by the session when the request line and headers passed their limit;
  // nothing else of the request was read.
  bool headers_too_large = false;
  // The peer's IP address as the socket sees it (empty when unknown); the
  // per-address sign-in limits count against it.
  std::string remote_address;

  std::string_view path() const;   // target without the query string
  std::string_view query() const;  // after '?', empty when none
  std::optional<std::string_view> header(std::string_view lower_name) const;
  // First value of a query parameter, percent-decoded.
  std::optional<std::string> query_param(std::string_view name) const;
  // A cookie's value from the Cookie header(s), as sent.
  std::optional<std::string> cookie(std::string_view name) const;
};

struct Response {
  int status = 200;
  Headers headers;
  std::string body;
  // HEAD answers carry the length of the body they leave out.
  bool omit_body = false;

  void set_header(std::string name, std::string value);
  std::optional<std::string_view> header(std::string_view name) const;  // case-insensitive
};

// Decodes %XX and, when plus_as_space, '+'; nullopt on a malformed escape.
std::optional<std::string> percent_decode(std::string_view in, bool plus_as_space);

}  // namespace matwise::http
