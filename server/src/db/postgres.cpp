/*
 * Implements the PostgreSQL Connection over libpq and rewrites `?` placeholders to `$n`. Each
 * connection pins its session to UTC, ISO dates and UTF-8, then prepares every distinct SQL text
 * once under a generated name and runs it with text parameters. Results come back in text format
 * and are converted per column type into Value, so integers, numerics, floats and timestamps look
 * the same as on SQLite. SQLSTATE codes are mapped to Error kinds so callers can react to
 * constraint violations or contention without engine-specific codes.
 */
#include "db/postgres.hpp"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <unordered_map>

#include "db/time.hpp"

namespace matwise::db {
namespace {

// Type oids from pg_type.h (stable across versions).
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700, kTimestamp = 1114, kTimestampTz = 1184;

Error::Kind kind_of(const char* sqlstate) {
  if (!sqlstate) return Error::Kind::other;
  std::string_view s(sqlstate);
  if (s == "23505") return Error::Kind::unique_violation;
  if (s == "23503") return Error::Kind::foreign_key_violation;
  if (s == "23514") return Error::Kind::check_violation;
  if (s == "23502") return Error::Kind::not_null_violation;
  // Serialization failure, deadlock and lock-not-available are all reported as busy, so callers
  // treat them like SQLite's busy or locked.
  if (s == "40001" || s == "40P01" || s == "55P03") return Error::Kind::busy;
  return Error::Kind::other;
}

// Frees a PGresult when it leaves scope, including during a throw from check.
struct ResultPtr {
  PGresult* r;
  ~ResultPtr() { PQclear(r); }
};

// Works on the text-format values PQexecPrepared is asked for; an unparsable integer stays 0
// because from_chars leaves v untouched.
Value convert(const char* text, int len, Oid type) {
  std::string_view s(text, static_cast<std::size_t>(len));
  switch (type) {
    case kBool:
      // Booleans read back as integers 0/1, matching SQLite.
      return Value(static_cast<long long>(s == "t" ? 1 : 0));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: {
      long long v = 0;
      std::from_chars(s.data(), s.data() + s.size(), v);
      return Value(v);
    }
    case kNumeric: {
      // SUM over integers yields numeric; keep it an integer when it is one.
      if (s.find_first_of(".eE") == std::string_view::npos) {
        long long v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // Only a full, in-range parse counts: "42" gives integer 42, while "99999999999999999999"
        // is out of range for from_chars and falls through to a double.
        if (ec == std::errc() && p == s.data() + s.size()) return Value(v);
      }
      return Value(std::strtod(std::string(s).c_str(), nullptr));
    }
    case kFloat4:
    case kFloat8:
      return Value(std::strtod(std::string(s).c_str(), nullptr));
    case kTimestamp:
    case kTimestampTz:
      // "2024-01-02 03:04:05.123456+00" becomes "2024-01-02T03:04:05.123Z", the same text SQLite
      // stores.
      return Value(normalize_pg_timestamp(s));
    default:
      // Text, and any type not listed above, is passed through as a string.
      return Value(std::string(s));
  }
}

class PostgresConnection final : public Connection {
 public:
  explicit PostgresConnection(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      // The message never repeats the connection string, which may hold a password.
      std::string msg = PQerrorMessage(conn_);
      // PQconnectdb returns a connection object even on failure, so it is freed before throwing.
      PQfinish(conn_);
      conn_ = nullptr;
      throw Error("cannot connect to PostgreSQL: " + msg);
    }
    // Whatever the server, database or role default to: instants are read back
    // as text in the ISO shape normalize_pg_timestamp expects, and texts travel as UTF-8.
    execute_script(
        "SET TIME ZONE 'UTC'; SET DateStyle TO ISO, YMD; SET client_encoding TO 'UTF8'; "
        "SET client_min_messages TO WARNING");
  }

  ~PostgresConnection() override { PQfinish(conn_); }

  Engine engine() const override { return Engine::postgres; }
  bool healthy() const override { return PQstatus(conn_) == CONNECTION_OK; }

  Rows query(std::string_view sql, const Params& params) override {
    ResultPtr res{run(sql, params)};
    const int ncols = PQnfields(res.r);
    const int nrows = PQntuples(res.r);
    // One shared list of column names serves every row instead of a copy per row.
    auto columns = std::make_shared<std::vector<std::string>>();
    std::vector<Oid> types;
    for (int c = 0; c < ncols; ++c) {
      columns->emplace_back(PQfname(res.r, c));
      types.push_back(PQftype(res.r, c));
    }
    Rows rows;
    rows.reserve(nrows);
    for (int r = 0; r < nrows; ++r) {
      std::vector<Value> values;
      values.reserve(ncols);
      for (int c = 0; c < ncols; ++c) {
        if (PQgetisnull(res.r, r, c)) {
          values.emplace_back(nullptr);
        } else {
          values.push_back(convert(PQgetvalue(res.r, r, c), PQgetlength(res.r, r, c), types[c]));
        }
      }
      rows.emplace_back(columns, std::move(values));
    }
    return rows;
  }

  std::int64_t execute(std::string_view sql, const Params& params) override {
    ResultPtr res{run(sql, params)};
    const char* n = PQcmdTuples(res.r);
    // PQcmdTuples gives "3" for "UPDATE 3" and an empty string for commands without a count, which
    // yields 0.
    return (n && *n) ? std::atoll(n) : 0;
  }

  void execute_script(std::string_view sql) override {
    ResultPtr res{PQexec(conn_, std::string(sql).c_str())};
    check(res.r);
  }

  void begin(bool) override { execute_script("BEGIN"); }
  void commit() override { execute_script("COMMIT"); }
  void rollback() noexcept override {
    // Only sends ROLLBACK while a transaction is open, and ignores its result so the noexcept
    // promise holds.
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE) PQclear(PQexec(conn_, "ROLLBACK"));
  }

 private:
  // Throws on a failed result; the caller keeps ownership of r.
  void check(PGresult* r) {
    const auto status = PQresultStatus(r);
    // A null result has a failing status, so it reaches the lines below, which fall back to the
    // connection's message and an "other" kind.
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) return;
    std::string msg = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    throw Error("PostgreSQL: " + msg, kind_of(state));
  }

  // Statements are prepared once per connection and reused by name.
  PGresult* run(std::string_view sql, const Params& params) {
    std::string key(sql);
    auto it = prepared_.find(key);
    if (it == prepared_.end()) {
      // Names run s0, s1, … in order of first use on this connection; the cache key is the SQL
      // before placeholders are rewritten.
      std::string name = "s" + std::to_string(prepared_.size());
      const std::string rewritten = rewrite_placeholders(sql);
      ResultPtr prepared{PQprepare(conn_, name.c_str(), rewritten.c_str(), 0, nullptr)};
      check(prepared.r);
      it = prepared_.emplace(std::move(key), std::move(name)).first;
    }
    // Every parameter goes as text with no type given, so the server infers types from the
    // statement; null entries in values mean SQL NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
      const auto& v = params[i];
      if (v.is_null()) continue;
      if (v.is_bool()) {
        texts[i] = v.as_bool() ? "t" : "f";
      } else if (v.is_int()) {
        texts[i] = std::to_string(v.as_int());
      } else if (v.is_double()) {
        char buf[64];
        // to_chars writes the shortest text that reads back as the same double.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v.as_double());
        texts[i].assign(buf, p);
      } else {
        texts[i] = v.as_text();
      }
      values[i] = texts[i].c_str();
    }
    // The final 0 asks for text results, the format convert parses.
    PGresult* r = PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(params.size()), values.data(),
                                 nullptr, nullptr, 0);
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      ResultPtr failed{r};
      // Prepared statements die with the link; a new link would not know them.
      if (!healthy()) prepared_.clear();
      // check throws before failed goes out of scope, so r is still valid while its error message
      // is read.
      check(r);
    }
    return r;
  }

  PGconn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;
};

}  // namespace

// Example: "SELECT 'a?' FROM t WHERE b = ? -- ?\n AND c = ?" becomes "... b = $1 -- ?\n AND c =
// $2".
std::string rewrite_placeholders(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 16);
  int n = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
      // Copy a quoted text or name whole; a doubled quote stays inside it.
      const char q = c;
      out += c;
      while (++i < sql.size()) {
        out += sql[i];
        if (sql[i] == q) {
          // A doubled quote such as 'it''s' is an escaped quote, so copying continues instead of
          // ending the text.
          if (i + 1 < sql.size() && sql[i + 1] == q) {
            out += sql[++i];
          } else {
            break;
          }
        }
      }
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      while (i < sql.size() && sql[i] != '\n') out += sql[i++];
      // The newline ending a line comment is copied too; the loop's ++i then steps past it.
      if (i < sql.size()) out += sql[i];
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      const auto end = sql.find("*/", i + 2);
      // An unclosed block comment runs to the end of the input.
      const auto stop = end == std::string_view::npos ? sql.size() : end + 2;
      out.append(sql.substr(i, stop - i));
      i = stop - 1;
    } else if (c == '?') {
      out += '$';
      out += std::to_string(++n);
    } else {
      out += c;
    }
  }
  return out;
}

std::unique_ptr<Connection> open_postgres(const std::string& conninfo) {
  return std::make_unique<PostgresConnection>(conninfo);
}

}  // namespace matwise::db
