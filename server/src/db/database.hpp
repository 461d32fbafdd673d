#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "db/value.hpp"

namespace matwise::db {

enum class Engine { sqlite, postgres };

std::string_view engine_name(Engine e);

class Error : public std::runtime_error {
 public:
  // Constraint kinds are told apart so handlers can answer 409 on a duplicate
  // without parsing engine-specific messages.
  enum class Kind { other, unique_violation, foreign_key_violation, check_violation, not_null_violation, busy };

  explicit Error(const std::string& what, Kind kind = Kind::other) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class Row {
 public:
  Row(std::shared_ptr<const std::vector<std::string>> columns, std::vector<Value> values)
      : columns_(std::move(columns)), values_(std::move(values)) {}

  const Value& operator[](std::string_view column) const;
  const Value& at(std::size_t index) const { return values_.at(index); }
  std::size_t size() const { return values_.size(); }

  std::int64_t int64(std::string_view column) const { return (*this)[column].as_int(); }
  double real(std::string_view column) const { return (*this)[column].as_double(); }
  const std::string& text(std::string_view column) const { return (*this)[column].as_text(); }
  bool boolean(std::string_view column) const { return (*this)[column].as_bool(); }
  bool is_null(std::string_view column) const { return (*this)[column].is_null(); }
  std::optional<std::int64_t> opt_int64(std::string_view column) const;
  std::optional<std::string> opt_text(std::string_view column) const;

 private:
  std::shared_ptr<const std::vector<std::string>> columns_;
  std::vector<Value> values_;
};

using Rows = std::vector<Row>;

// One engine connection; not thread-safe, always used through a pool lease.
// SQL is written once in the portable subset with `?` placeholders.
class Connection {
 public:
  virtual ~Connection() = default;
  virtual Engine engine() const = 0;
  virtual Rows query(std::string_view sql, const Params& params = {}) = 0;
  // Returns the number of rows changed.
  virtual std::int64_t execute(std::string_view sql, const Params& params = {}) = 0;
  // Several statements without parameters (migrations).
  virtual void execute_script(std::string_view sql) = 0;
  // A write transaction takes the write lock up front on SQLite, so two
  // writers queue on the busy timeout instead of failing on lock upgrade.
  virtual void begin(bool write) = 0;
  virtual void commit() = 0;
  virtual void rollback() noexcept = 0;
  // False once the link to the engine is lost; the pool then drops the connection.
  virtual bool healthy() const { return true; }

  std::optional<Row> query_one(std::string_view sql, const Params& params = {});
};

using ConnectionFactory = std::function<std::unique_ptr<Connection>()>;

enum class TxMode { write, read };

// A fixed-size pool of connections of one engine.
class Database {
 public:
  Database(Engine engine, ConnectionFactory factory, std::size_t pool_size);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  class Lease {
   public:
    Lease(Database& db, std::unique_ptr<Connection> c) : db_(&db), conn_(std::move(c)) {}
    Lease(Lease&& o) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    Connection& operator*() { return *conn_; }
    Connection* operator->() { return conn_.get(); }
    // A connection whose state is unknown (broken link) is not returned to the pool.
    void discard() { broken_ = true; }

   private:
    Database* db_;
    std::unique_ptr<Connection> conn_;
    bool broken_ = false;
  };

  Engine engine() const { return engine_; }
  Lease acquire();

  Rows query(std::string_view sql, const Params& params = {});
  std::optional<Row> query_one(std::string_view sql, const Params& params = {});
  std::int64_t execute(std::string_view sql, const Params& params = {});

  // Runs fn(Connection&) inside one transaction: committed when fn returns,
  // rolled back when it throws (the exception is passed on).
  template <typename Fn>
  auto transaction(Fn&& fn, TxMode mode = TxMode::write) -> std::invoke_result_t<Fn, Connection&> {
    auto lease = acquire();
    lease->begin(mode == TxMode::write);
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<Fn, Connection&>>) {
        fn(*lease);
        lease->commit();
      } else {
        auto result = fn(*lease);
        lease->commit();
        return result;
      }
    } catch (...) {
      lease->rollback();
      throw;
    }
  }

 private:
  void release(std::unique_ptr<Connection> c, bool broken);

  Engine engine_;
  ConnectionFactory factory_;
  std::size_t pool_size_;
  std::size_t open_ = 0;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::mutex mutex_;
  std::condition_variable available_;
};

}  // namespace matwise::db
