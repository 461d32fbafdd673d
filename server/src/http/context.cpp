#include "http/context.hpp"

#include <charconv>
#include <stdexcept>

#include "http/error.hpp"

namespace matwise::http {

const Caller& RequestContext::require_caller() const {
  if (!caller_) throw ApiError::unauthorized();
  return *caller_;
}

const std::string& RequestContext::param(std::string_view name) const {
  for (const auto& [k, v] : params_) {
    if (k == name) return v;
  }
  throw std::logic_error("route has no parameter " + std::string(name));
}

std::int64_t RequestContext::id_param(std::string_view name) const {
  const auto& s = param(name);
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v <= 0) throw ApiError::not_found();
  return v;
}

nlohmann::json RequestContext::json() const {
  if (request_.body.empty()) return nullptr;
  auto parsed = nlohmann::json::parse(request_.body, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) throw ApiError::bad_request("malformed_json", "errors.malformed_json");
  return parsed;
}

nlohmann::json RequestContext::json_object() const {
  auto j = json();
  if (!j.is_object()) throw ApiError::bad_request("body_not_object", "errors.body_not_object");
  return j;
}

}  // namespace matwise::http
