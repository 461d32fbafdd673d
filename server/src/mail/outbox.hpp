#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "db/database.hpp"
#include "mail/message.hpp"

// The durable queue of outgoing mail (table mail_outbox).
namespace matwise::mail {

class InvalidMail : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Writes the mail into the caller's transaction, so it is sent exactly when
// that transaction commits (and never when it rolls back), and wakes this
// process's senders. Answers the outbox row id. Throws InvalidMail for a
// missing or multi-line recipient, before anything is written.
std::int64_t enqueue(db::Connection& c, const Mail& mail);

// How long to wait after the given number of failed attempts before the next
// one; nothing once the mail is given up.
std::optional<std::chrono::seconds> retry_delay(int failed_attempts);

// Senders of this process sleep on this between polls; enqueue() calls it.
void wake_senders();

}  // namespace matwise::mail
