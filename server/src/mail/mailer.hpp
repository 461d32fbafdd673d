#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "config/settings.hpp"
#include "db/database.hpp"
#include "mail/message.hpp"
#include "mail/outbox.hpp"

namespace matwise::mail {

// Mail from code that holds no transaction of its own. Code that does should
// call enqueue() inside it instead, so the mail and the change that caused it
// commit together.
class Mailer {
 public:
  // Writes through this pool.
  explicit Mailer(db::Database& db);
  // Opens one connection of its own to the service's database on first use,
  // for callers that hold the settings but not the pool.
  explicit Mailer(std::string database_url);
  virtual ~Mailer();
  Mailer(const Mailer&) = delete;
  Mailer& operator=(const Mailer&) = delete;

  // Puts the mail in the outbox (a short transaction of its own) and wakes
  // the sender; never waits on the network. Throws InvalidMail for a bad
  // recipient, db::Error when the database is unreachable.
  virtual void send(const Mail& mail);

 private:
  db::Database& database();

  db::Database* db_ = nullptr;
  std::string database_url_;
  std::unique_ptr<db::Database> own_;
  std::mutex open_mutex_;
};

std::unique_ptr<Mailer> make_mailer(const config::Settings& settings);

}  // namespace matwise::mail
