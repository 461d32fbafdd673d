#include "http/context.hpp"

#include <charconv>
#include <stdexcept>

#include "http/error.hpp"
#include "util/text.hpp"

namespace matwise::http {
namespace {

enum class BodyText { plain, too_deep, raw_nul, has_nul };

// One pass over the raw text ahead of the parser. A NUL character ("\u0000")
// is refused because PostgreSQL text cannot hold one: it would be cut there
// on one engine and kept on the other.
BodyText inspect(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The parser stops reading at a raw NUL, so `{"a":1}\0…` would pass as `{"a":1}`.
    if (c == '\0') return BodyText::raw_nul;
    if (in_string) {
      if (c == '\\') {
        ++i;
        if (i < text.size() && text[i] == 'u' && text.substr(i + 1, 4) == "0000") return BodyText::has_nul;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return BodyText::too_deep;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return BodyText::plain;
}

// Texts from the URL follow the body's rules, so a handler may store or
// compare any text it reads on either engine.
const std::string& checked_text(const std::string& s) {
  if (s.find('\0') != std::string::npos || !util::valid_utf8(s)) throw ApiError::bad_request();
  return s;
}

}  // namespace

const Caller& RequestContext::require_caller() const {
  if (!caller_) throw ApiError::unauthorized();
  return *caller_;
}

const std::string& RequestContext::raw_param(std::string_view name) const {
  for (const auto& [k, v] : params_) {
    if (k == name) return v;
  }
  throw std::logic_error("route has no parameter " + std::string(name));
}

const std::string& RequestContext::param(std::string_view name) const { return checked_text(raw_param(name)); }

std::optional<std::string> RequestContext::query(std::string_view name) const {
  auto value = request_.query_param(name);
  if (value) checked_text(*value);
  return value;
}

std::int64_t RequestContext::id_param(std::string_view name) const {
  const auto& s = raw_param(name);
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v <= 0) throw ApiError::not_found();
  return v;
}

nlohmann::json RequestContext::json() const {
  if (request_.body.empty()) return nullptr;
  switch (inspect(request_.body)) {
    case BodyText::plain:
      break;
    case BodyText::too_deep:
      // RFC 8259 lets a parser bound the nesting it accepts; past it the text is not JSON to us.
      throw ApiError::bad_request("malformed_json", "errors.malformed_json");
    case BodyText::raw_nul:
      throw ApiError::bad_request("malformed_json", "errors.malformed_json");
    case BodyText::has_nul:
      throw ApiError::bad_request();
  }
  // The parser also refuses invalid UTF-8 and lone surrogates, so every text a
  // handler reads from the body can be stored and sent back as it is.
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
