#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace matwise::update {

class HttpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HttpResponse {
  long status = 0;
  std::string body;
};

struct HttpRequest {
  std::string url;
  std::string accept;
  // Redirects may only lead to addresses the updater would fetch itself.
  bool allow_insecure_localhost = false;
  // A longer body ends the transfer with HttpError, so a hostile or broken
  // host cannot fill the memory.
  std::size_t max_bytes = std::numeric_limits<std::size_t>::max();
  // Called before the first chunk with the announced length (if any), then
  // with each chunk's length.
  std::function<void(std::optional<std::uint64_t> content_length)> on_start{};
  std::function<void(std::size_t chunk_length)> on_chunk{};
};

// A GET with libcurl. Throws HttpError when no answer arrives at all (DNS,
// connection, TLS); any HTTP status is an answer.
HttpResponse http_get(const HttpRequest& request);

}  // namespace matwise::update
