#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace matwise::db {

// A query parameter or a column value. Booleans are a parameter type of their
// own because PostgreSQL will not assign an integer to a boolean column; read
// back, they arrive as integers 0/1 from both engines.
class Value {
 public:
  using Storage = std::variant<std::nullptr_t, std::int64_t, double, std::string, bool>;

  Value() : v_(nullptr) {}
  Value(std::nullptr_t) : v_(nullptr) {}
  Value(int i) : v_(std::int64_t{i}) {}
  Value(long i) : v_(std::int64_t{i}) {}
  Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(unsigned i) : v_(std::int64_t{i}) {}
  Value(double d) : v_(d) {}
  Value(bool b) : v_(b) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  template <typename T>
  Value(const std::optional<T>& o) : v_(nullptr) {
    if (o) *this = Value(*o);
  }

  bool is_null() const { return std::holds_alternative<std::nullptr_t>(v_); }
  bool is_int() const { return std::holds_alternative<std::int64_t>(v_); }
  bool is_double() const { return std::holds_alternative<double>(v_); }
  bool is_text() const { return std::holds_alternative<std::string>(v_); }
  bool is_bool() const { return std::holds_alternative<bool>(v_); }

  // Strict accessors: a wrong type is a programming error and throws db::Error.
  std::int64_t as_int() const;
  double as_double() const;  // integers widen
  const std::string& as_text() const;
  bool as_bool() const;  // integers 0/1 and booleans

  const Storage& storage() const { return v_; }
  bool operator==(const Value&) const = default;

 private:
  Storage v_;
};

using Params = std::vector<Value>;

}  // namespace matwise::db
