/*
 * Builds the failures handlers throw and renders them as JSON bodies. The named constructors
 * choose the status, code and message key. from maps a domain error's kind to 404, 403 or 409.
 * error_body renders the message and each field's problems in the request's language.
 */
#include "http/error.hpp"

#include <nlohmann/json.hpp>

namespace matwise::http {

ApiError ApiError::bad_request(std::string code, std::string key) {
  return ApiError(400, std::move(code), i18n::Text{std::move(key), {}});
}
ApiError ApiError::unauthorized() { return ApiError(401, "unauthorized"); }
ApiError ApiError::forbidden(std::string code) { return ApiError(403, std::move(code), i18n::Text{"errors.forbidden", {}}); }
ApiError ApiError::not_found(std::string code) { return ApiError(404, std::move(code), i18n::Text{"errors.not_found", {}}); }
ApiError ApiError::validation(FieldErrors errors) {
  return ApiError(422, "validation_failed", {"errors.validation", {}}, std::move(errors));
}

ApiError ApiError::invalid_fields(FieldErrors errors) {
  return ApiError(400, "validation_failed", {"errors.validation", {}}, std::move(errors));
}

ApiError ApiError::from(const domain::Error& e) {
  switch (e.kind()) {
    case domain::Error::Kind::not_found:
      return ApiError(404, e.code(), i18n::Text{"errors.not_found", {}});
    case domain::Error::Kind::forbidden:
      // Forbidden and conflict take the code's own key, "errors." plus the domain code. not_found
      // uses the generic not-found text.
      return ApiError(403, e.code());
    case domain::Error::Kind::conflict:
      break;
  }
  // Conflict, and any kind the switch does not list, ends here as 409.
  return ApiError(409, e.code());
}

ApiError ApiError::coded(int status, std::string code) {
  i18n::Text message{code, {}};
  // Marked literal, the code itself is the message in every language instead of a key to look up.
  message.literal = true;
  return ApiError(status, std::move(code), std::move(message));
}

nlohmann::json error_body(const ApiError& e, std::string_view lang) {
  // The message is rendered once and placed both at the top level and inside "error".
  const auto message = i18n::text(lang, e.message());
  nlohmann::json body = {{"message", message}, {"error", {{"code", e.code()}, {"message", message}}}};
  // "errors" appears only when there are field errors. Each field lists its texts in order.
  if (!e.errors().empty()) {
    auto& errors = body["errors"] = nlohmann::json::object();
    for (const auto& [field, texts] : e.errors()) {
      auto& list = errors[field] = nlohmann::json::array();
      for (const auto& t : texts) list.push_back(i18n::text(lang, t));
    }
  }
  return body;
}

}  // namespace matwise::http
