#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace matwise::test {

// A WebSocket client of the service's live channels, the way a browser
// opens them: the access token offered as the sub-protocol "Bearer-<token>".
class LiveClient {
 public:
  // Opens the channel; refused() tells whether the handshake was answered
  // with an HTTP failure instead.
  LiveClient(unsigned short port, const std::string& path, const std::optional<std::string>& access_token);
  ~LiveClient();
  LiveClient(const LiveClient&) = delete;
  LiveClient& operator=(const LiveClient&) = delete;

  bool refused() const { return refused_status_ != 0; }
  int refused_status() const { return refused_status_; }
  // The sub-protocol the server's answer named.
  const std::string& protocol() const { return protocol_; }

  // The next text frame, skipping heartbeats; nullopt when none came in time
  // or the channel closed.
  std::optional<std::string> next_text(std::chrono::milliseconds wait = std::chrono::seconds(5));

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  int refused_status_ = 0;
  std::string protocol_;
};

}  // namespace matwise::test
