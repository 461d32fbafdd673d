#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// Failures of the domain itself, raised by stores and services without any
// notion of HTTP; the dispatcher answers them (not_found 404, conflict 409,
// forbidden 403) with the code's message from the server catalogue
// ("errors.<code>").
namespace matwise::domain {

class Error : public std::runtime_error {
 public:
  enum class Kind { not_found, conflict, forbidden };

  Error(Kind kind, std::string code) : std::runtime_error(code), kind_(kind), code_(std::move(code)) {}
  Kind kind() const { return kind_; }
  const std::string& code() const { return code_; }

 private:
  Kind kind_;
  std::string code_;
};

// A record that does not exist, or that the caller may not know exists.
inline Error not_found(std::string code = "not_found") { return {Error::Kind::not_found, std::move(code)}; }
// A rule of the data refuses the change (duplicate, wrong state).
inline Error conflict(std::string code) { return {Error::Kind::conflict, std::move(code)}; }
// The caller may see the record but not take this action on it.
inline Error forbidden(std::string code = "forbidden") { return {Error::Kind::forbidden, std::move(code)}; }

}  // namespace matwise::domain
