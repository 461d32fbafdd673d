/*
 * A one-shot HTTP/1.1 client. request writes the request text, and raw opens a TCP connection,
 * writes it, half-closes, reads until the server closes, and parses the whole answer at once.
 * Every request built by request carries Connection: close, so raw takes the end of the stream as
 * the end of the body instead of reading Content-Length. post_json only appends the JSON content
 * type.
 */
#include "support/http_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace matwise::test {
namespace {

// Closes the socket on every exit from raw, including the throws after it is opened.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Header names are lower-cased to match HttpResponse lookups, and a repeated header is joined with
// ", " so no value is lost. The body is everything after the blank line, whatever Content-Length
// says.
HttpResponse parse(const std::string& data) {
  HttpResponse res;
  const auto head_end = data.find("\r\n\r\n");
  if (head_end == std::string::npos) throw std::runtime_error("incomplete HTTP answer: " + data);
  const auto status_end = data.find("\r\n");
  const auto status_line = data.substr(0, status_end);
  const auto sp = status_line.find(' ');
  // Takes the three characters after the first space: "HTTP/1.1 404 Not Found" gives 404.
  res.status = std::stoi(status_line.substr(sp + 1, 3));
  std::size_t pos = status_end + 2;
  while (pos < head_end) {
    const auto eol = data.find("\r\n", pos);
    const auto line = data.substr(pos, eol - pos);
    const auto colon = line.find(':');
    std::string name = line.substr(0, colon);
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    if (res.headers.count(name)) {
      res.headers[name] += ", " + value;
    } else {
      res.headers[name] = value;
    }
    pos = eol + 2;
  }
  res.body = data.substr(head_end + 4);
  return res;
}

}  // namespace

HttpResponse HttpClient::raw(const std::string& bytes) const {
  Fd s{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  if (s.fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port_);
  ::inet_pton(AF_INET, host_.c_str(), &addr.sin_addr);
  if (::connect(s.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    throw std::runtime_error("cannot connect to port " + std::to_string(port_));
  }
  // The server may answer before reading the whole body (413); keep going
  // to the read either way.
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const auto n = ::send(s.fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(s.fd, SHUT_WR);
  std::string data;
  char buf[16384];
  // Reads until the server closes or an error occurs; an answer cut before the blank line makes
  // parse throw.
  while (true) {
    const auto n = ::recv(s.fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  return parse(data);
}

HttpResponse HttpClient::request(const std::string& method, const std::string& target, const std::string& body,
                                 const std::vector<std::pair<std::string, std::string>>& headers) const {
  std::string req = method + " " + target + " HTTP/1.1\r\nHost: " + host_ + ":" + std::to_string(port_) +
                    "\r\nConnection: close\r\n";
  bool has_length = false;
  for (const auto& [k, v] : headers) {
    req += k + ": " + v + "\r\n";
    // A caller-supplied length or transfer encoding suppresses the automatic Content-Length, so
    // tests can send framing of their own.
    if (k == "Content-Length" || k == "Transfer-Encoding") has_length = true;
  }
  // An empty body gets no Content-Length at all.
  if (!body.empty() && !has_length) req += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  req += "\r\n" + body;
  return raw(req);
}

HttpResponse HttpClient::post_json(const std::string& target, const std::string& body,
                                   const std::vector<std::pair<std::string, std::string>>& headers) const {
  auto all = headers;
  all.emplace_back("Content-Type", "application/json");
  return request("POST", target, body, all);
}

}  // namespace matwise::test
