#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Notifications of one PostgreSQL channel (NOTIFY / LISTEN), the way server
// instances sharing a database tell each other what happened. The channel has
// its own connection and thread: send() only queues, so a slow or unreachable
// database never holds up the caller. Notifications sent while the link is
// down are lost; the link is made again after a pause.
namespace matwise::db {

class PostgresChannel {
 public:
  using Receiver = std::function<void(const std::string& payload)>;

  // The channel's name is `name` followed by the connection's schema, so
  // instances on different schemas of one database (the tests) stay apart.
  PostgresChannel(std::string url, std::string name, Receiver receiver);
  ~PostgresChannel();
  PostgresChannel(const PostgresChannel&) = delete;
  PostgresChannel& operator=(const PostgresChannel&) = delete;

  // Every listener of the channel, this one included, receives the payload
  // (at most 7,999 bytes, PostgreSQL's limit; longer ones are dropped).
  void send(std::string payload);
  // True once the channel listens (for tests that must not miss the first send).
  bool listening() const;

 private:
  void run();
  void wake();

  std::string url_, name_;
  Receiver receiver_;
  mutable std::mutex mutex_;
  std::deque<std::string> outbox_;
  bool stopping_ = false;
  bool listening_ = false;
  int wake_fd_ = -1;
  std::thread thread_;
};

}  // namespace matwise::db
