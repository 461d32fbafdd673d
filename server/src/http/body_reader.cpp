/*
 * Reads and checks the members of a JSON object body, collecting every problem under the member's
 * name. The optional_* readers look up the member, check its type and bounds, and on any problem
 * call fail and return nothing. The required forms wrap them through required, and the *_change
 * forms tell an absent member apart from a null or empty one. Values returned before finish() may
 * be placeholders.
 */
#include "http/body_reader.hpp"

#include <algorithm>
#include <cmath>

#include "http/context.hpp"
#include "util/text.hpp"

namespace matwise::http {
namespace {

i18n::Text required_error() { return {"validation.required", {}}; }
i18n::Text invalid_error() { return {"validation.invalid", {}}; }

bool contains(std::initializer_list<std::string_view> allowed, std::string_view v) {
  return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
}

// JSON integers, and numbers with an integral value within range (3.0).
std::optional<std::int64_t> as_integer(const nlohmann::json& v) {
  // Unsigned values above INT64_MAX are refused, since get<std::int64_t> would wrap them.
  if (v.is_number_integer()) {
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return v.get<std::int64_t>();
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // The ±9.2e18 bounds sit inside the int64 range, so the cast cannot overflow. Example: 3.0
    // gives 3, while 3.5, NaN and infinity give nothing.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2e18 || d > 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

}  // namespace

BodyReader::BodyReader(const RequestContext& ctx) : body_(ctx.json_object()) {}

// Used for each element in optional_objects, which is why the object check is repeated here.
BodyReader::BodyReader(nlohmann::json object) : body_(std::move(object)) {
  if (!body_.is_object()) throw ApiError::bad_request("body_not_object", "errors.body_not_object");
}

// Unlike member, a JSON null counts as present here.
bool BodyReader::has(std::string_view name) const { return body_.find(name) != body_.end(); }

const nlohmann::json* BodyReader::member(std::string_view name) const {
  auto it = body_.find(name);
  if (it == body_.end() || it->is_null()) return nullptr;
  return &*it;
}

// Several problems for one name are kept in the order they were added.
void BodyReader::fail(std::string_view name, i18n::Text why) { errors_[std::string(name)].push_back(std::move(why)); }

bool BodyReader::failed(std::string_view name) const { return errors_.count(std::string(name)) > 0; }

void BodyReader::finish() {
  if (!errors_.empty()) throw ApiError::invalid_fields(std::move(errors_));
}

template <class T>
std::optional<T> BodyReader::required(std::string_view name, std::optional<T> value) {
  // "required" is added only when no other problem was recorded, so a mistyped member reports
  // "invalid" alone.
  if (!value && !failed(name)) fail(name, required_error());
  return value;
}

std::optional<std::string> BodyReader::read_text(std::string_view name, const TextRule& rule) {
  const auto* v = member(name);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    fail(name, invalid_error());
    return std::nullopt;
  }
  const auto& raw = v->get_ref<const std::string&>();
  // Bytes bound before any other work: a code point is at most four bytes.
  if (raw.size() > rule.max * 4 + 64) {
    fail(name, {"validation.too_long", {{"max", std::to_string(rule.max)}}});
    return std::nullopt;
  }
  // Tabs and line breaks pass only when rule.multiline is set.
  if (!util::valid_utf8(raw) || util::has_control_chars(raw, rule.multiline)) {
    fail(name, invalid_error());
    return std::nullopt;
  }
  std::string text(rule.trim ? util::trim(raw) : std::string_view(raw));
  // Text that trims to nothing returns "" without the min check, so optional_text gives nothing
  // and text reports "required".
  if (text.empty()) return std::string();
  const auto length = util::code_points(text);
  // Counts code points, not bytes. Example: with max 3, "héllo" is 5 and fails as too_long.
  if (length > rule.max) {
    fail(name, {"validation.too_long", {{"max", std::to_string(rule.max)}}});
    return std::nullopt;
  }
  if (length < rule.min) {
    fail(name, {"validation.too_short", {{"min", std::to_string(rule.min)}}});
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> BodyReader::optional_text(std::string_view name, TextRule rule) {
  auto v = read_text(name, rule);
  if (v && v->empty()) return std::nullopt;
  return v;
}

std::string BodyReader::text(std::string_view name, TextRule rule) {
  return required(name, optional_text(name, rule)).value_or(std::string());
}

Change<std::string> BodyReader::text_change(std::string_view name, TextRule rule) {
  // Three results: absent gives an empty outer optional; null or "" gives an outer optional
  // holding nothing; a failed value gives an empty outer optional with the error already recorded.
  if (!has(name)) return std::nullopt;
  auto v = optional_text(name, rule);
  if (failed(name)) return std::nullopt;
  return std::optional<std::optional<std::string>>(std::move(v));
}

std::optional<std::int64_t> BodyReader::optional_integer(std::string_view name, std::int64_t min, std::int64_t max) {
  const auto* v = member(name);
  if (!v) return std::nullopt;
  auto n = as_integer(*v);
  if (!n) {
    fail(name, invalid_error());
    return std::nullopt;
  }
  // Both bounds are inclusive.
  if (*n < min || *n > max) {
    fail(name, {"validation.out_of_range", {{"min", std::to_string(min)}, {"max", std::to_string(max)}}});
    return std::nullopt;
  }
  return n;
}

std::int64_t BodyReader::integer(std::string_view name, std::int64_t min, std::int64_t max) {
  return required(name, optional_integer(name, min, max)).value_or(0);
}

std::optional<double> BodyReader::optional_number(std::string_view name, double min, double max) {
  const auto* v = member(name);
  if (!v) return std::nullopt;
  // JSON integers are accepted here as well and read as double.
  if (!v->is_number() || !std::isfinite(v->get<double>())) {
    fail(name, invalid_error());
    return std::nullopt;
  }
  const double d = v->get<double>();
  if (d < min || d > max) {
    fail(name, {"validation.out_of_range", {{"min", nlohmann::json(min).dump()}, {"max", nlohmann::json(max).dump()}}});
    return std::nullopt;
  }
  return d;
}

double BodyReader::number(std::string_view name, double min, double max) {
  return required(name, optional_number(name, min, max)).value_or(0.0);
}

std::optional<bool> BodyReader::optional_boolean(std::string_view name) {
  const auto* v = member(name);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) {
    fail(name, invalid_error());
    return std::nullopt;
  }
  return v->get<bool>();
}

bool BodyReader::boolean(std::string_view name) { return required(name, optional_boolean(name)).value_or(false); }

std::optional<std::int64_t> BodyReader::optional_id(std::string_view name) {
  const auto* v = member(name);
  if (!v) return std::nullopt;
  auto n = as_integer(*v);
  // Zero and negative values are "invalid", not out_of_range.
  if (!n || *n <= 0) {
    fail(name, invalid_error());
    return std::nullopt;
  }
  return n;
}

std::int64_t BodyReader::id(std::string_view name) { return required(name, optional_id(name)).value_or(0); }

std::optional<std::vector<std::int64_t>> BodyReader::optional_ids(std::string_view name, std::size_t max_count) {
  const auto* v = member(name);
  if (!v) return std::nullopt;
  // An oversized array is refused as a whole, before any element is read.
  if (!v->is_array() || v->size() > max_count) {
    fail(name, invalid_error());
    return std::nullopt;
  }
  std::vector<std::int64_t> out;
  out.reserve(v->size());
  for (const auto& item : *v) {
    auto n = as_integer(item);
    // One bad element refuses the whole list.
    if (!n || *n <= 0) {
      fail(name, invalid_error());
      return std::nullopt;
    }
    // A linear search per element. Example: [3, 1, 3] gives [3, 1].
    if (std::find(out.begin(), out.end(), *n) == out.end()) out.push_back(*n);
  }
  return out;
}

std::optional<util::Day> BodyReader::optional_day(std::string_view name) {
  // A limit of 10 fits "YYYY-MM-DD", so longer text fails as too_long before any parsing.
  auto text = read_text(name, {.max = 10});
  if (!text || text->empty()) return std::nullopt;
  auto day = util::parse_day(*text);
  if (!day) fail(name, {"validation.date", {}});
  return day;
}

util::Day BodyReader::day(std::string_view name) { return required(name, optional_day(name)).value_or(util::Day{}); }

Change<util::Day> BodyReader::day_change(std::string_view name) {
  if (!has(name)) return std::nullopt;
  auto v = optional_day(name);
  // The same triage as text_change: absent, cleared, or failed.
  if (failed(name)) return std::nullopt;
  return std::optional<std::optional<util::Day>>(v);
}

std::optional<util::Day> BodyReader::optional_day_or_date_time(std::string_view name) {
  auto text = read_text(name, {.max = 40});
  if (!text || text->empty()) return std::nullopt;
  auto day = util::parse_day_or_date_time(*text);
  if (!day) fail(name, {"validation.date", {}});
  return day;
}

std::optional<std::string> BodyReader::optional_instant(std::string_view name) {
  auto text = read_text(name, {.max = 40});
  if (!text || text->empty()) return std::nullopt;
  // On success the instant is returned as the text parse_instant produces.
  auto instant = util::parse_instant(*text);
  if (!instant) fail(name, {"validation.date", {}});
  return instant;
}

std::string BodyReader::instant(std::string_view name) {
  return required(name, optional_instant(name)).value_or(std::string());
}

std::optional<std::string> BodyReader::optional_choice(std::string_view name,
                                                       std::initializer_list<std::string_view> allowed) {
  auto text = read_text(name, {.max = 64});
  if (!text || text->empty()) return std::nullopt;
  // An exact, case-sensitive match against the trimmed text.
  if (!contains(allowed, *text)) {
    fail(name, invalid_error());
    return std::nullopt;
  }
  return text;
}

std::string BodyReader::choice(std::string_view name, std::initializer_list<std::string_view> allowed) {
  return required(name, optional_choice(name, allowed)).value_or(std::string());
}

Change<std::string> BodyReader::choice_change(std::string_view name, std::initializer_list<std::string_view> allowed) {
  if (!has(name)) return std::nullopt;
  auto v = optional_choice(name, allowed);
  if (failed(name)) return std::nullopt;
  return std::optional<std::optional<std::string>>(std::move(v));
}

}  // namespace matwise::http
