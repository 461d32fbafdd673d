#include "mail/mailer.hpp"

#include "db/open.hpp"

namespace matwise::mail {

Mailer::Mailer(db::Database& db) : db_(&db) {}

Mailer::Mailer(std::string database_url) : database_url_(std::move(database_url)) {}

Mailer::~Mailer() = default;

db::Database& Mailer::database() {
  if (db_) return *db_;
  std::lock_guard lock(open_mutex_);
  if (!own_) own_ = db::open_database(database_url_, 1);
  return *own_;
}

void Mailer::send(const Mail& mail) {
  database().transaction([&](db::Connection& c) { enqueue(c, mail); });
  // enqueue() woke the senders before the row was committed; now it is.
  wake_senders();
}

std::unique_ptr<Mailer> make_mailer(const config::Settings& settings) {
  return std::make_unique<Mailer>(settings.database_url);
}

}  // namespace matwise::mail
