/*
 * Implements the typed accessors of Value and Row and the connection pool behind Database. acquire
 * reuses an idle connection, or opens a new one while fewer than pool_size exist, and blocks
 * otherwise. The Lease destructor hands the connection back through release, which keeps it for
 * reuse or drops it. The mutex guards idle_ and open_, and the condition variable wakes one waiter
 * whenever a connection or slot frees up.
 */
#include "db/database.hpp"

#include <algorithm>

namespace matwise::db {

std::string_view engine_name(Engine e) { return e == Engine::sqlite ? "sqlite" : "postgres"; }

std::int64_t Value::as_int() const {
  // Booleans convert to 1 or 0, so a column stored as either type reads the same.
  if (auto* i = std::get_if<std::int64_t>(&v_)) return *i;
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  throw Error("value is not an integer");
}

double Value::as_double() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  throw Error("value is not a number");
}

const std::string& Value::as_text() const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  throw Error("value is not a text");
}

bool Value::as_bool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* i = std::get_if<std::int64_t>(&v_)) return *i != 0;
  throw Error("value is not a boolean");
}

const Value& Row::operator[](std::string_view column) const {
  const auto& cols = *columns_;
  // A linear scan over the shared column names: with duplicate names the first one wins, and an
  // unknown name throws.
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (cols[i] == column) return values_[i];
  }
  throw Error("no column named " + std::string(column));
}

std::optional<std::int64_t> Row::opt_int64(std::string_view column) const {
  const auto& v = (*this)[column];
  if (v.is_null()) return std::nullopt;
  return v.as_int();
}

std::optional<std::string> Row::opt_text(std::string_view column) const {
  const auto& v = (*this)[column];
  if (v.is_null()) return std::nullopt;
  return v.as_text();
}

std::optional<Row> Connection::query_one(std::string_view sql, const Params& params) {
  auto rows = query(sql, params);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

Database::Database(Engine engine, ConnectionFactory factory, std::size_t pool_size)
    : engine_(engine), factory_(std::move(factory)), pool_size_(std::max<std::size_t>(pool_size, 1)) {}

Database::~Database() = default;

Database::Lease::~Lease() {
  if (conn_) db_->release(std::move(conn_), broken_);
}

Database::Lease Database::acquire() {
  std::unique_lock lock(mutex_);
  // open_ counts every live connection, idle or leased, so the pool never holds more than
  // pool_size_.
  available_.wait(lock, [&] { return !idle_.empty() || open_ < pool_size_; });
  if (!idle_.empty()) {
    auto c = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(c));
  }
  ++open_;
  // The factory runs without the lock, so a slow connect does not hold up other leases. The slot
  // was reserved by the increment above and is given back, with a wake-up, if opening fails.
  lock.unlock();
  try {
    return Lease(*this, factory_());
  } catch (...) {
    lock.lock();
    --open_;
    available_.notify_one();
    throw;
  }
}

void Database::release(std::unique_ptr<Connection> c, bool broken) {
  {
    std::lock_guard lock(mutex_);
    // A discarded or unhealthy connection is destroyed, which frees its slot for a fresh one.
    if (broken || !c->healthy()) {
      --open_;
    } else {
      idle_.push_back(std::move(c));
    }
  }
  available_.notify_one();
}

// Each call leases a connection for one statement, and the lease returns it once the result is
// built.
Rows Database::query(std::string_view sql, const Params& params) { return acquire()->query(sql, params); }

std::optional<Row> Database::query_one(std::string_view sql, const Params& params) {
  return acquire()->query_one(sql, params);
}

std::int64_t Database::execute(std::string_view sql, const Params& params) {
  return acquire()->execute(sql, params);
}

}  // namespace matwise::db
