#include "mail/sender.hpp"

#include <spdlog/spdlog.h>

#include "db/time.hpp"
#include "mail/outbox.hpp"
#include "mail/wake.hpp"

namespace matwise::mail {
namespace {

using std::chrono::system_clock;

constexpr const char* kDue =
    "SELECT id FROM mail_outbox WHERE next_attempt_at IS NOT NULL AND next_attempt_at <= ? "
    "AND (claimed_until IS NULL OR claimed_until < ?) ORDER BY next_attempt_at, id LIMIT ?";
// The WHERE repeats the availability test, so of two senders that read the
// same id only one changes the row: the other sees 0 rows and moves on.
constexpr const char* kClaim =
    "UPDATE mail_outbox SET claimed_until = ? WHERE id = ? AND next_attempt_at IS NOT NULL "
    "AND (claimed_until IS NULL OR claimed_until < ?)";
constexpr const char* kLoad =
    "SELECT recipient, subject, body_text, body_html, attempts FROM mail_outbox WHERE id = ?";
// The bodies go once sent: they hold one-time links, which the mailbox now has.
constexpr const char* kSent =
    "UPDATE mail_outbox SET sent_at = ?, attempts = ?, next_attempt_at = NULL, claimed_until = NULL, "
    "last_error = NULL, body_text = '', body_html = NULL WHERE id = ?";
constexpr const char* kFailed =
    "UPDATE mail_outbox SET attempts = ?, next_attempt_at = ?, claimed_until = NULL, last_error = ? WHERE id = ?";
constexpr const char* kPurgeSent = "DELETE FROM mail_outbox WHERE sent_at IS NOT NULL AND sent_at < ?";
constexpr const char* kPurgeGivenUp =
    "DELETE FROM mail_outbox WHERE sent_at IS NULL AND next_attempt_at IS NULL AND created_at < ?";

constexpr std::size_t kMaxErrorLength = 300;
// After a wake-up the new row may still sit in an uncommitted transaction:
// the sender looks again after this, then twice as long each time, back up
// to the poll interval.
constexpr std::chrono::milliseconds kFirstLookAgain{20};
constexpr std::chrono::hours kPurgeEvery{1};

}  // namespace

WakeSignal& wake_signal() {
  static WakeSignal signal;
  return signal;
}

Sender::Sender(db::Database& db, std::shared_ptr<Transport> transport, SenderOptions options)
    : db_(db), transport_(std::move(transport)), options_(options) {}

Sender::~Sender() { stop(); }

void Sender::start() {
  if (thread_.joinable()) return;
  stopping_ = false;
  thread_ = std::thread([this] { run(); });
}

void Sender::stop() {
  auto& w = wake_signal();
  {
    std::lock_guard lock(w.mutex);
    stopping_ = true;
  }
  w.changed.notify_all();
  if (thread_.joinable()) thread_.join();
}

Sender::Round Sender::deliver_due(system_clock::time_point now) {
  // The round's clock runs on from `now`: a claim taken late in a slow batch
  // must still last claim_for from when it is taken.
  const auto started = std::chrono::steady_clock::now();
  auto current = [&] { return now + (std::chrono::steady_clock::now() - started); };
  Round round;
  const auto now_text = db::format_utc(now);
  const auto due = db_.query(kDue, {now_text, now_text, options_.batch});
  round.full = static_cast<std::int64_t>(due.size()) == options_.batch;
  for (const auto& candidate : due) {
    if (stopping_) break;
    const auto id = candidate.int64("id");
    const auto claimed_at = current();
    if (db_.execute(kClaim, {db::format_utc(claimed_at + options_.claim_for), id, db::format_utc(claimed_at)}) != 1) {
      continue;  // another sender has it
    }
    const auto row = db_.query_one(kLoad, {id});
    if (!row) continue;
    const Mail mail{row->text("recipient"), row->text("subject"), row->text("body_text"),
                    row->opt_text("body_html").value_or("")};
    const int attempt = static_cast<int>(row->int64("attempts")) + 1;
    std::string where, error;
    try {
      where = transport_->deliver(mail);
    } catch (const std::exception& e) {
      error = std::string(e.what()).substr(0, kMaxErrorLength);
    }
    // Logs name the row, never the recipient or the subject.
    if (error.empty()) {
      db_.execute(kSent, {db::format_utc(current()), attempt, id});
      spdlog::info("mail {} delivered: {}", id, where);
      ++round.sent;
      continue;
    }
    ++round.failed;
    const auto delay = retry_delay(attempt);
    db_.execute(kFailed, {attempt, delay ? db::Value(db::format_utc(current() + *delay)) : db::Value(), error, id});
    if (delay) {
      spdlog::warn("mail {} attempt {} failed, next try in {} min: {}", id, attempt,
                   std::chrono::duration_cast<std::chrono::minutes>(*delay).count(), error);
    } else {
      spdlog::error("mail {} given up after {} attempts: {}", id, attempt, error);
    }
  }
  return round;
}

std::int64_t Sender::purge(system_clock::time_point now) {
  return db_.execute(kPurgeSent, {db::format_utc(now - options_.keep_sent)}) +
         db_.execute(kPurgeGivenUp, {db::format_utc(now - options_.keep_given_up)});
}

void Sender::run() {
  auto& w = wake_signal();
  std::uint64_t seen;
  {
    std::lock_guard lock(w.mutex);
    seen = w.generation;
  }
  std::chrono::milliseconds wait = options_.poll_interval;
  std::optional<std::chrono::steady_clock::time_point> purged;
  while (!stopping_) {
    Round round;
    try {
      round = deliver_due(system_clock::now());
      if (!purged || std::chrono::steady_clock::now() - *purged >= kPurgeEvery) {
        if (const auto n = purge(system_clock::now()); n > 0) spdlog::info("mail outbox: {} old rows purged", n);
        purged = std::chrono::steady_clock::now();
      }
    } catch (const std::exception& e) {
      // The database is away for a moment: the rows wait, the next round tries again.
      spdlog::error("mail outbox: {}", e.what());
    }
    if (round.full && !stopping_) continue;
    std::unique_lock lock(w.mutex);
    if (w.changed.wait_for(lock, wait, [&] { return stopping_ || w.generation != seen; })) {
      seen = w.generation;
      wait = kFirstLookAgain;
    } else {
      wait = std::min(wait * 2, options_.poll_interval);
    }
  }
}

}  // namespace matwise::mail
