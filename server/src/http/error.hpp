#pragma once

#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "domain/error.hpp"
#include "i18n/messages.hpp"

namespace matwise::http {

using FieldErrors = std::map<std::string, std::vector<i18n::Text>>;

// The one failure type handlers throw. The message is a key rendered in the
// request's language when the body is written, so a handler never needs to
// know the language to fail.
class ApiError : public std::exception {
 public:
  // The usual form: the message is the code's own text, "errors.<code>".
  ApiError(int status, std::string code, i18n::Vars vars = {})
      : status_(status), code_(std::move(code)), message_{"errors." + code_, std::move(vars)} {}
  ApiError(int status, std::string code, i18n::Text message, FieldErrors errors = {})
      : status_(status), code_(std::move(code)), message_(std::move(message)), errors_(std::move(errors)) {}

  static ApiError bad_request(std::string code = "bad_request", std::string key = "errors.bad_request");
  static ApiError unauthorized();
  static ApiError forbidden(std::string code = "forbidden");
  static ApiError not_found(std::string code = "not_found");
  static ApiError validation(FieldErrors errors);  // 422
  // 400 "validation_failed" with every field's problems: what a form gets
  // when its input does not parse (BodyReader::finish).
  static ApiError invalid_fields(FieldErrors errors);
  // The answer to a domain failure raised below the HTTP layer.
  static ApiError from(const domain::Error& e);
  // A failure whose message is its code itself, in every language: for the
  // link screens that map the server's message ("already_used") to their texts.
  static ApiError coded(int status, std::string code);

  // A header to send with the failure (Retry-After on a 429).
  ApiError& with_header(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }

  int status() const { return status_; }
  const std::string& code() const { return code_; }
  const i18n::Text& message() const { return message_; }
  const FieldErrors& errors() const { return errors_; }
  const char* what() const noexcept override { return code_.c_str(); }

 private:
  int status_;
  std::string code_;
  i18n::Text message_;
  FieldErrors errors_;
  std::vector<std::pair<std::string, std::string>> headers_;
};

// {"message": m, "error": {"code": c, "message": m}, "errors": {field: [..]}}
// with "errors" only when there are field errors.
nlohmann::json error_body(const ApiError& e, std::string_view lang);

}  // namespace matwise::http
