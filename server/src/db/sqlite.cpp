/*
 * Implements the SQLite Connection. A connection opens the file with WAL journaling, foreign keys
 * and a busy timeout. It caches one prepared statement per distinct SQL text, binds Value
 * parameters by position and steps the statement. A guard resets each statement after use so it
 * can be reused. Extended result codes are mapped to the same Error kinds the PostgreSQL engine
 * reports.
 */
#include "db/sqlite.hpp"

#include <sqlite3.h>

#include <string>
#include <unordered_map>

namespace matwise::db {
namespace {

// How long a statement waits on another connection's lock before failing as busy.
constexpr int kBusyTimeoutMs = 5000;

Error::Kind kind_of(int extended) {
  switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return Error::Kind::unique_violation;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      return Error::Kind::foreign_key_violation;
    case SQLITE_CONSTRAINT_CHECK:
      return Error::Kind::check_violation;
    case SQLITE_CONSTRAINT_NOTNULL:
      return Error::Kind::not_null_violation;
    default:
      break;
  }
  // The low byte of an extended code is the primary code, so variants of SQLITE_BUSY and
  // SQLITE_LOCKED also count as busy.
  if ((extended & 0xff) == SQLITE_BUSY || (extended & 0xff) == SQLITE_LOCKED) return Error::Kind::busy;
  return Error::Kind::other;
}

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file) {
    // NOMUTEX drops SQLite's per-connection lock, so a connection must be used by one thread at a
    // time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
      // sqlite3_open_v2 can return a handle even on failure, and it must still be closed; closing
      // a null handle does nothing.
      sqlite3_close(db_);
      db_ = nullptr;
      throw Error("cannot open SQLite database " + file.string() + ": " + msg);
    }
    // Extended codes are needed so kind_of can tell a unique violation from other constraint
    // failures.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    execute_script(
        "PRAGMA journal_mode = WAL;"
        "PRAGMA synchronous = NORMAL;"
        "PRAGMA foreign_keys = ON;");
  }

  ~SqliteConnection() override {
    // Cached statements are finalised before the database is closed.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  Engine engine() const override { return Engine::sqlite; }

  Rows query(std::string_view sql, const Params& params) override {
    sqlite3_stmt* stmt = prepare(sql, params);
    // Resets the statement and clears its bindings on every exit, including a throw, so the cached
    // statement is ready for the next call.
    Reset guard{stmt};
    const int ncols = sqlite3_column_count(stmt);
    auto columns = std::make_shared<std::vector<std::string>>();
    columns->reserve(ncols);
    for (int i = 0; i < ncols; ++i) columns->emplace_back(sqlite3_column_name(stmt, i));
    Rows rows;
    while (true) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) fail(rc);
      std::vector<Value> values;
      values.reserve(ncols);
      for (int i = 0; i < ncols; ++i) values.push_back(column(stmt, i));
      rows.emplace_back(columns, std::move(values));
    }
    return rows;
  }

  std::int64_t execute(std::string_view sql, const Params& params) override {
    sqlite3_stmt* stmt = prepare(sql, params);
    Reset guard{stmt};
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(rc);
    // Counts rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
    return sqlite3_changes(db_);
  }

  void execute_script(std::string_view sql) override {
    std::string text(sql);
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      // An error message from sqlite3_exec is preferred over the generic text for the code, and is
      // freed either way.
      std::string msg = err ? err : sqlite3_errstr(rc);
      sqlite3_free(err);
      throw Error("SQLite: " + msg, kind_of(sqlite3_extended_errcode(db_)));
    }
  }

  // BEGIN IMMEDIATE takes the write lock at the start, so a competing writer waits in the busy
  // timeout here instead of failing later when a read transaction tries to write.
  void begin(bool write) override { execute_script(write ? "BEGIN IMMEDIATE" : "BEGIN"); }
  void commit() override { execute_script("COMMIT"); }
  void rollback() noexcept override {
    // Autocommit mode means no transaction is open, so ROLLBACK is sent only when one is, and its
    // result is ignored to keep noexcept.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }

 private:
  struct Reset {
    sqlite3_stmt* stmt;
    ~Reset() {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    }
  };

  [[noreturn]] void fail(int rc) {
    throw Error(std::string("SQLite: ") + sqlite3_errmsg(db_), kind_of(rc));
  }

  // Statements are prepared once per connection and reused: the same few
  // queries run on every request.
  sqlite3_stmt* prepare(std::string_view sql, const Params& params) {
    std::string key(sql);
    sqlite3_stmt* stmt = nullptr;
    if (auto it = statements_.find(key); it != statements_.end()) {
      stmt = it->second;
    } else {
      // PERSISTENT tells SQLite the statement will be kept and reused; on failure nothing is
      // cached and the SQL appears in the message.
      if (sqlite3_prepare_v3(db_, key.data(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                             nullptr) != SQLITE_OK) {
        throw Error(std::string("SQLite: ") + sqlite3_errmsg(db_) + " in: " + key);
      }
      // Text with only whitespace or comments compiles to no statement.
      if (!stmt) throw Error("SQLite: empty statement");
      statements_.emplace(std::move(key), stmt);
    }
    const int expected = sqlite3_bind_parameter_count(stmt);
    // A count mismatch throws before any binding, e.g. "WHERE a = ? AND b = ?" with one parameter.
    if (expected != static_cast<int>(params.size())) {
      throw Error("SQLite: statement expects " + std::to_string(expected) + " parameters, got " +
                  std::to_string(params.size()));
    }
    for (int i = 0; i < expected; ++i) bind(stmt, i + 1, params[i]);
    return stmt;
  }

  void bind(sqlite3_stmt* stmt, int index, const Value& v) {
    int rc = SQLITE_OK;
    if (v.is_null()) {
      rc = sqlite3_bind_null(stmt, index);
    } else if (v.is_bool()) {
      // Booleans are stored as integers 0/1, which is also how they read back.
      rc = sqlite3_bind_int64(stmt, index, v.as_bool() ? 1 : 0);
    } else if (v.is_int()) {
      rc = sqlite3_bind_int64(stmt, index, v.as_int());
    } else if (v.is_double()) {
      rc = sqlite3_bind_double(stmt, index, v.as_double());
    } else {
      const auto& s = v.as_text();
      // SQLITE_TRANSIENT makes SQLite copy the text, so it stays valid after the Value is gone.
      rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(rc);
  }

  static Value column(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_INTEGER:
        return Value(static_cast<long long>(sqlite3_column_int64(stmt, i)));
      case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, i));
      case SQLITE_NULL:
        return Value(nullptr);
      default: {
        // Text and blobs are read as raw bytes, so embedded zero bytes survive; a zero-length
        // value gives a null pointer, hence the empty fallback.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, i));
        const int n = sqlite3_column_bytes(stmt, i);
        return Value(std::string(p ? p : "", static_cast<std::size_t>(n)));
      }
    }
  }

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<Connection> open_sqlite(const std::filesystem::path& file) {
  return std::make_unique<SqliteConnection>(file);
}

}  // namespace matwise::db
