#include "mail/outbox.hpp"

#include <array>

#include "db/time.hpp"
#include "mail/wake.hpp"

namespace matwise::mail {
namespace {

constexpr const char* kInsert =
    "INSERT INTO mail_outbox (recipient, subject, body_text, body_html, next_attempt_at) VALUES (?, ?, ?, ?, ?) "
    "RETURNING id";

}  // namespace

std::int64_t enqueue(db::Connection& c, const Mail& mail) {
  if (mail.to.empty() || mail.to.find_first_of("\r\n", 0) != std::string::npos ||
      mail.to.find('\0') != std::string::npos || mail.to.find('@') == std::string::npos) {
    throw InvalidMail("mail needs one recipient address");
  }
  const auto row = c.query_one(kInsert, {mail.to, mail.subject, mail.body,
                                         mail.html.empty() ? db::Value() : db::Value(mail.html), db::now_utc()});
  // The row is not visible to the sender before the caller commits; the sender
  // keeps looking for a short while after a wake-up (see Sender).
  wake_senders();
  return row->int64("id");
}

std::optional<std::chrono::seconds> retry_delay(int failed_attempts) {
  using namespace std::chrono_literals;
  // A relay that is down for a moment, a restart, an afternoon's outage.
  static constexpr std::array<std::chrono::seconds, 4> kDelays{1min, 5min, 30min, 2h};
  if (failed_attempts < 1 || failed_attempts > static_cast<int>(kDelays.size())) return std::nullopt;
  return kDelays[failed_attempts - 1];
}

void wake_senders() {
  auto& w = wake_signal();
  {
    std::lock_guard lock(w.mutex);
    ++w.generation;
  }
  w.changed.notify_all();
}

}  // namespace matwise::mail
