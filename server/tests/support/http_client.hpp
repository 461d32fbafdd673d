#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace matwise::test {

struct HttpResponse {
  int status = 0;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;

  nlohmann::json json() const { return nlohmann::json::parse(body); }
  std::string header(const std::string& lower_name) const {
    auto it = headers.find(lower_name);
    return it == headers.end() ? std::string() : it->second;
  }
  bool has_header(const std::string& lower_name) const { return headers.count(lower_name) > 0; }
};

// A deliberately small HTTP/1.1 client for tests: one request per
// connection, the target sent exactly as given (so tests can send paths a
// full client would normalise away, such as "/../x").
class HttpClient {
 public:
  explicit HttpClient(unsigned short port, std::string host = "127.0.0.1") : host_(std::move(host)), port_(port) {}

  HttpResponse request(const std::string& method, const std::string& target, const std::string& body = {},
                       const std::vector<std::pair<std::string, std::string>>& headers = {}) const;

  HttpResponse get(const std::string& target,
                   const std::vector<std::pair<std::string, std::string>>& headers = {}) const {
    return request("GET", target, {}, headers);
  }
  HttpResponse post_json(const std::string& target, const std::string& body,
                         const std::vector<std::pair<std::string, std::string>>& headers = {}) const;

  // Sends raw bytes and returns the parsed answer (for malformed requests).
  HttpResponse raw(const std::string& bytes) const;

 private:
  std::string host_;
  unsigned short port_;
};

}  // namespace matwise::test
