/*
 * A persistent HTTP/1.1 connection for tests that send several requests over one socket. request
 * connects on demand, sends the request with an explicit Content-Length, and then reads from a
 * buffer kept across calls: the head up to the blank line, then exactly Content-Length bytes of
 * body. Any extra bytes stay in the buffer for the next answer. A read failure or an unparsable
 * head closes the socket and yields nullopt, and an answer with Connection: close closes it too,
 * so the next request reconnects.
 */
#include "support/http_connection.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>

namespace matwise::test {
namespace {

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The status line and headers of an answer (without the blank line).
bool parse_head(const std::string& head, HttpResponse& res) {
  // Unlike the one-shot parser, this rejects a status line that does not start with HTTP/1. or is
  // too short for a three-digit code, and any header line without a colon; a repeated header keeps
  // only its last value.
  const auto status_end = head.find("\r\n");
  const auto status_line = head.substr(0, status_end);
  const auto sp = status_line.find(' ');
  // "HTTP/1.1 200" has its space at 8 and length 12, exactly sp + 4, so it passes.
  if (!status_line.starts_with("HTTP/1.") || sp == std::string::npos || status_line.size() < sp + 4) return false;
  res.status = std::stoi(status_line.substr(sp + 1, 3));
  // With no CRLF the head is the status line alone and no headers are read.
  std::size_t pos = status_end == std::string::npos ? head.size() : status_end + 2;
  while (pos < head.size()) {
    auto eol = head.find("\r\n", pos);
    if (eol == std::string::npos) eol = head.size();
    const auto line = head.substr(pos, eol - pos);
    const auto colon = line.find(':');
    if (colon == std::string::npos) return false;
    auto value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    res.headers[lower(line.substr(0, colon))] = value;
    pos = eol + 2;
  }
  return true;
}

}  // namespace

bool HttpConnection::connect() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port_);
  ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close();
    return false;
  }
  // Disables Nagle's algorithm so small requests go out at once instead of waiting behind
  // unacknowledged data.
  const int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // A server that neither answers nor closes counts as a dropped connection
  // instead of hanging the test.
  timeval timeout{60, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  // Bytes left over from a previous socket must not be read as part of this socket's answers.
  buffer_.clear();
  return true;
}

void HttpConnection::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
}

std::optional<HttpResponse> HttpConnection::request(const std::string& method, const std::string& target,
                                                    const std::string& body,
                                                    const std::vector<std::pair<std::string, std::string>>& headers) {
  // An open socket is reused; only a closed one triggers a new connect.
  if (fd_ < 0 && !connect()) return std::nullopt;

  std::string req = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n";
  for (const auto& [k, v] : headers) req += k + ": " + v + "\r\n";
  // Content-Length is always sent, 0 for an empty body, so the server can find the end of each
  // request on a connection kept open.
  req += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  req += body;
  // The server may answer and close before reading everything (a request line
  // over its limit); the answer, if any, is still read below.
  for (std::size_t sent = 0; sent < req.size();) {
    const auto n = ::send(fd_, req.data() + sent, req.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }

  auto fill = [&]() {
    char chunk[65536];
    const auto n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  };

  std::size_t head_end;
  // Earlier reads may already hold a whole head, so the buffer is searched before reading more.
  while ((head_end = buffer_.find("\r\n\r\n")) == std::string::npos) {
    if (!fill()) {
      close();
      return std::nullopt;
    }
  }
  HttpResponse res;
  if (!parse_head(buffer_.substr(0, head_end), res)) {
    close();
    return std::nullopt;
  }
  buffer_.erase(0, head_end + 4);
  std::size_t length = 0;
  // Without a content-length header the body is taken as empty.
  if (auto it = res.headers.find("content-length"); it != res.headers.end()) length = std::stoul(it->second);
  // HEAD, 204 and 304 answers carry no body even when they state a length.
  const bool head_only = method == "HEAD" || res.status == 204 || res.status == 304;
  if (head_only) length = 0;
  while (buffer_.size() < length) {
    if (!fill()) {
      close();
      return std::nullopt;
    }
  }
  res.body = buffer_.substr(0, length);
  // Only this answer's bytes are removed; anything after them is kept for the next request.
  buffer_.erase(0, length);
  // Follows a server-requested close so the next call reconnects instead of writing to a socket
  // the server has closed.
  if (lower(res.header("connection")) == "close") close();
  return res;
}

}  // namespace matwise::test
