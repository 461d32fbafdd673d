#include "mail/outbox.hpp"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "db/migrations.hpp"
#include "db/time.hpp"
#include "mail/mailer.hpp"
#include "mail/sender.hpp"
#include "support/test_database.hpp"

namespace matwise::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::system_clock;

// Delivers into memory; fails the first `failures` calls as a relay would.
class RecordingTransport : public mail::Transport {
 public:
  std::string deliver(const mail::Mail& m) override {
    std::lock_guard lock(mutex);
    if (failures > 0) {
      --failures;
      throw std::runtime_error("451 relay busy, try later");
    }
    delivered.push_back(m);
    return "memory";
  }
  std::vector<mail::Mail> mails() {
    std::lock_guard lock(mutex);
    return delivered;
  }

  std::mutex mutex;
  int failures = 0;
  std::vector<mail::Mail> delivered;
};

mail::Mail sample(const std::string& subject = "Votre lien Matwise") {
  return {"lea.martin@example.org", subject, "Bonjour Léa,\nvotre lien : https://app.example/verify?t=abc\n",
          "<p>Bonjour Léa</p>"};
}

// Polls a condition the code under test makes true on another thread.
template <typename Fn>
bool eventually(Fn&& done) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

std::size_t files_in(const std::filesystem::path& dir) {
  if (!std::filesystem::exists(dir)) return 0;
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

class OutboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spdlog::set_level(std::getenv("MATWISE_TEST_LOG") ? spdlog::level::info : spdlog::level::warn);
    db = database.open(3);
    db::migrate(*db);
  }

  std::int64_t enqueue(const mail::Mail& m) {
    return db->transaction([&](db::Connection& c) { return mail::enqueue(c, m); });
  }
  db::Row row(std::int64_t id) { return *db->query_one("SELECT * FROM mail_outbox WHERE id = ?", {id}); }
  std::int64_t pending() {
    return db->query_one("SELECT COUNT(*) AS n FROM mail_outbox WHERE next_attempt_at IS NOT NULL")->int64("n");
  }

  TestDatabase database;
  std::unique_ptr<db::Database> db;
  std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
};

TEST_F(OutboxTest, MailExistsOnlyWhenItsTransactionCommits) {
  EXPECT_THROW(db->transaction([&](db::Connection& c) {
    mail::enqueue(c, sample("rolled back"));
    throw std::runtime_error("the change failed");
  }),
               std::runtime_error);
  const auto id = enqueue(sample("committed"));

  mail::Sender sender(*db, transport);
  const auto round = sender.deliver_due(system_clock::now());
  EXPECT_EQ(round.sent, 1);
  ASSERT_EQ(transport->mails().size(), 1u);
  const auto sent = transport->mails().front();
  EXPECT_EQ(sent.subject, "committed");
  EXPECT_EQ(sent.to, "lea.martin@example.org");
  EXPECT_EQ(sent.html, "<p>Bonjour Léa</p>");

  const auto r = row(id);
  EXPECT_FALSE(r.is_null("sent_at"));
  EXPECT_TRUE(r.is_null("next_attempt_at"));
  EXPECT_EQ(r.int64("attempts"), 1);
  // The one-time link is in the mailbox now; the outbox no longer holds it.
  EXPECT_EQ(r.text("body_text"), "");
  EXPECT_TRUE(r.is_null("body_html"));
  EXPECT_EQ(sender.deliver_due(system_clock::now() + 1h).sent, 0);  // once only
}

TEST_F(OutboxTest, BadRecipientsAreRefusedBeforeAnythingIsWritten) {
  for (const std::string& to : std::vector<std::string>{"", "no-at-sign", "a@example.org\r\nBcc: b@example.org", std::string("a@b\0c", 5)}) {
    auto m = sample();
    m.to = to;
    EXPECT_THROW(enqueue(m), mail::InvalidMail) << to;
  }
  EXPECT_EQ(db->query_one("SELECT COUNT(*) AS n FROM mail_outbox")->int64("n"), 0);
}

TEST(RetryDelayTest, GrowsThenGivesUp) {
  const std::vector<std::pair<int, std::optional<std::chrono::seconds>>> cases = {
      {1, 1min}, {2, 5min}, {3, 30min}, {4, 2h}, {5, std::nullopt}, {6, std::nullopt}};
  for (const auto& [attempts, delay] : cases) EXPECT_EQ(mail::retry_delay(attempts), delay) << attempts;
}

TEST_F(OutboxTest, FailedDeliveryIsRetriedLaterThenGivenUp) {
  const auto id = enqueue(sample());
  mail::Sender sender(*db, transport);
  auto now = system_clock::now();

  transport->failures = 1;
  EXPECT_EQ(sender.deliver_due(now).failed, 1);
  auto r = row(id);
  EXPECT_EQ(r.int64("attempts"), 1);
  EXPECT_EQ(r.text("last_error"), "451 relay busy, try later");
  EXPECT_TRUE(r.is_null("claimed_until"));
  const auto next = *db::parse_utc(r.text("next_attempt_at"));
  EXPECT_GE(next, now + 1min - 1s);
  EXPECT_LE(next, now + 1min + 5s);

  const auto early = sender.deliver_due(now + 30s);
  EXPECT_EQ(early.sent + early.failed, 0);  // not due yet
  const auto round = sender.deliver_due(now + 61s);
  EXPECT_EQ(round.sent, 1);
  EXPECT_EQ(transport->mails().size(), 1u);
  EXPECT_TRUE(row(id).is_null("last_error"));

  // A relay that never takes it: five attempts in all, then the row stays as a record.
  const auto lost = enqueue(sample("lost"));
  transport->failures = 100;
  for (int attempt = 1; attempt <= 5; ++attempt) {
    now += 3h;
    EXPECT_EQ(sender.deliver_due(now).failed, 1) << attempt;
  }
  EXPECT_EQ(sender.deliver_due(now + 24h).failed, 0);
  r = row(lost);
  EXPECT_EQ(r.int64("attempts"), 5);
  EXPECT_TRUE(r.is_null("next_attempt_at"));
  EXPECT_TRUE(r.is_null("sent_at"));
}

TEST_F(OutboxTest, PurgeDropsOldSentAndGivenUpRowsOnly) {
  mail::Sender sender(*db, transport);
  const auto now = system_clock::now();
  const auto old_sent = enqueue(sample());
  const auto recent_sent = enqueue(sample());
  const auto waiting = enqueue(sample());
  const auto given_up = enqueue(sample());
  const auto stamp = [](auto tp) { return db::format_utc(tp); };
  db->execute("UPDATE mail_outbox SET sent_at = ?, next_attempt_at = NULL WHERE id = ?", {stamp(now - 8 * 24h), old_sent});
  db->execute("UPDATE mail_outbox SET sent_at = ?, next_attempt_at = NULL WHERE id = ?", {stamp(now - 1h), recent_sent});
  db->execute("UPDATE mail_outbox SET created_at = ? WHERE id = ?", {stamp(now - 40 * 24h), waiting});
  db->execute("UPDATE mail_outbox SET next_attempt_at = NULL, attempts = 5, created_at = ? WHERE id = ?",
              {stamp(now - 31 * 24h), given_up});

  EXPECT_EQ(sender.purge(now), 2);
  std::vector<std::int64_t> left;
  for (const auto& r : db->query("SELECT id FROM mail_outbox ORDER BY id")) left.push_back(r.int64("id"));
  EXPECT_EQ(left, (std::vector<std::int64_t>{recent_sent, waiting}));
}

TEST_F(OutboxTest, TwoSendersOnOneDatabaseDeliverEachMailOnce) {
  constexpr int kMails = 40;
  for (int i = 0; i < kMails; ++i) enqueue(sample("mail " + std::to_string(i)));
  // Two instances: their own pools on the same database, their own senders.
  auto other_db = database.open(2);
  auto other_transport = std::make_shared<RecordingTransport>();
  mail::SenderOptions options;
  options.batch = 4;  // many rounds, so the two interleave
  mail::Sender a(*db, transport, options), b(*other_db, other_transport, options);
  a.start();
  b.start();
  ASSERT_TRUE(eventually([&] { return pending() == 0; }));
  a.stop();
  b.stop();

  std::map<std::string, int> times;
  for (const auto& m : transport->mails()) ++times[m.subject];
  for (const auto& m : other_transport->mails()) ++times[m.subject];
  EXPECT_EQ(times.size(), static_cast<std::size_t>(kMails));
  for (const auto& [subject, n] : times) EXPECT_EQ(n, 1) << subject;
}

TEST_F(OutboxTest, AnEnqueueWakesTheSenderWhichWritesTheFile) {
  const auto dir = database.dir() / "data";
  config::Settings settings;
  settings.data_dir = dir;
  settings.database_url = database.url();
  mail::SenderOptions options;
  options.poll_interval = 1h;  // only the wake-up can deliver within the test
  // The first round delivers what is already there, then the sender sleeps
  // for the whole poll interval unless an enqueue wakes it.
  enqueue(sample("zero"));
  mail::Sender sender(*db, mail::make_transport(settings), options);
  sender.start();
  ASSERT_TRUE(eventually([&] { return files_in(dir / "mail") == 1; }));

  // Inside a transaction: the wake-up comes before the commit, so the sender
  // keeps looking for a moment after it.
  db->transaction([&](db::Connection& c) { mail::enqueue(c, sample("one")); });
  ASSERT_TRUE(eventually([&] { return files_in(dir / "mail") == 2; }));
  // Outside one, through the mailer the account code holds.
  mail::make_mailer(settings)->send(sample("two"));
  ASSERT_TRUE(eventually([&] { return files_in(dir / "mail") == 3; }));

  for (const auto& e : std::filesystem::directory_iterator(dir / "mail")) {
    EXPECT_EQ(std::filesystem::status(e.path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::stringstream content;
    content << std::ifstream(e.path()).rdbuf();
    EXPECT_NE(content.str().find("To: lea.martin@example.org\r\n"), std::string::npos);
  }
}

TEST_F(OutboxTest, LogsNameTheRowNeverTheRecipientOrSubject) {
  std::ostringstream captured;
  auto previous = spdlog::default_logger();
  auto logger = std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(captured));
  logger->set_level(spdlog::level::trace);
  spdlog::set_default_logger(logger);

  mail::Sender sender(*db, transport);
  const auto sent = enqueue(sample("Résultats de Léa Martin"));
  sender.deliver_due(system_clock::now());
  const auto failed = enqueue(sample("Résultats de Léa Martin"));
  transport->failures = 100;
  for (int i = 0; i < 5; ++i) sender.deliver_due(system_clock::now() + std::chrono::hours(3 * (i + 1)));
  spdlog::set_default_logger(previous);

  const auto log = captured.str();
  EXPECT_NE(log.find("mail " + std::to_string(sent) + " delivered"), std::string::npos) << log;
  EXPECT_NE(log.find("mail " + std::to_string(failed) + " given up"), std::string::npos) << log;
  for (const char* personal : {"lea.martin", "example.org", "Léa", "Résultats"}) {
    EXPECT_EQ(log.find(personal), std::string::npos) << personal << " in:\n" << log;
  }
}

}  // namespace
}  // namespace matwise::test
