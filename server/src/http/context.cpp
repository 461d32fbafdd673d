#include "http/context.hpp"

#include <charconv>
#include <stdexcept>

#include "http/error.hpp"

namespace matwise::http {
namespace {

// A single pass before the parser, for two things it does not refuse: nesting
// deeper than `depth_limit` (see kMaxJsonDepth) and a NUL byte, at which it
// stops reading, so `{"a":1}\0anything` would parse as `{"a":1}`. JSON has no
// raw NUL anywhere, not even in strings. Brackets inside strings do not count;
// text that is not JSON at all is left for the parser to refuse.
bool parser_may_read(std::string_view text, int depth_limit) {
  if (text.find('\0') != std::string_view::npos) return false;
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > depth_limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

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
  if (!parser_may_read(request_.body, kMaxJsonDepth)) {
    throw ApiError::bad_request("malformed_json", "errors.malformed_json");
  }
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
