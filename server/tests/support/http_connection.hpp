#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/http_client.hpp"

namespace matwise::test {

// One kept-alive HTTP/1.1 connection, for tests that send thousands of
// requests. Answers are read by their Content-Length. A connection that ends
// before a whole answer arrived is reported (nullopt), never hidden by a
// silent retry; the next request then opens a new connection.
class HttpConnection {
 public:
  explicit HttpConnection(unsigned short port) : port_(port) {}
  ~HttpConnection() { close(); }
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  std::optional<HttpResponse> request(const std::string& method, const std::string& target,
                                      const std::string& body = {},
                                      const std::vector<std::pair<std::string, std::string>>& headers = {});

 private:
  bool connect();
  void close();

  unsigned short port_;
  int fd_ = -1;
  std::string buffer_;  // bytes read past the last answer
};

}  // namespace matwise::test
