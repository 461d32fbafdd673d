#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "db/database.hpp"
#include "mail/transport.hpp"

namespace matwise::mail {

struct SenderOptions {
  // How often rows written by other instances, and retries coming due, are
  // looked for; an enqueue in this process wakes the sender at once.
  std::chrono::milliseconds poll_interval = std::chrono::seconds(30);
  std::int64_t batch = 10;
  // A claim outlives any delivery (libcurl gives up after 40 s); a sender
  // that died holding one lets another instance take the row after it.
  std::chrono::seconds claim_for = std::chrono::minutes(5);
  std::chrono::hours keep_sent = std::chrono::hours(24 * 7);
  std::chrono::hours keep_given_up = std::chrono::hours(24 * 30);
};

// Delivers the outbox on one background thread. Any number of senders, in
// this process or others, may share a database: each row is claimed by one
// of them before it is sent.
class Sender {
 public:
  Sender(db::Database& db, std::shared_ptr<Transport> transport, SenderOptions options = {});
  ~Sender();
  Sender(const Sender&) = delete;
  Sender& operator=(const Sender&) = delete;

  void start();
  // Finishes the mail in hand, then returns; rows left behind wait in the
  // outbox for the next start or another instance.
  void stop();

  struct Round {
    int sent = 0;
    int failed = 0;
    bool full = false;  // a whole batch was due: there may be more
  };
  // One pass of the thread, callable directly: claims the rows due at `now`
  // one by one and delivers each, recording the outcome.
  Round deliver_due(std::chrono::system_clock::time_point now);
  // Deletes rows sent longer than keep_sent ago and rows given up longer
  // than keep_given_up ago; answers how many.
  std::int64_t purge(std::chrono::system_clock::time_point now);

 private:
  void run();

  db::Database& db_;
  std::shared_ptr<Transport> transport_;
  SenderOptions options_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace matwise::mail
