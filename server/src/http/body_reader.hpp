#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "http/context.hpp"
#include "http/error.hpp"
#include "util/change.hpp"
#include "util/dates.hpp"

namespace matwise::http {

// How a text field is checked. Lengths count code points after trimming.
struct TextRule {
  std::size_t max = 255;
  std::size_t min = 0;
  // Descriptions and notes may hold line breaks and tabs; one-line fields
  // (names, titles, e-mail addresses) refuse every control character, since
  // they end up in mail headers, file names and logs.
  bool multiline = false;
  bool trim = true;
};

using util::Change;

// Reads the members of a JSON object body, each with its type and bounds
// checked before any other work. Every problem is collected under the
// member's wire name, and finish() throws them together as one 400
// "validation_failed" answer, so a form learns about all its fields at once.
//
//   http::BodyReader in(ctx);
//   auto name = in.text("name", {.max = 100});
//   auto starts = in.optional_instant("start_date");
//   in.finish();
class BodyReader {
 public:
  explicit BodyReader(const RequestContext& ctx);
  explicit BodyReader(nlohmann::json object);

  // Present with any value, null included.
  bool has(std::string_view name) const;

  // Required members: a missing, null or (for texts) empty value is a
  // "required" error; the returned value is then empty/zero and must not be
  // used before finish().
  std::string text(std::string_view name, TextRule rule = {});
  std::int64_t integer(std::string_view name, std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                       std::int64_t max = std::numeric_limits<std::int64_t>::max());
  double number(std::string_view name, double min = std::numeric_limits<double>::lowest(),
                double max = std::numeric_limits<double>::max());
  bool boolean(std::string_view name);
  std::int64_t id(std::string_view name);  // a positive integer
  util::Day day(std::string_view name);    // "YYYY-MM-DD"
  std::string instant(std::string_view name);  // ISO 8601 with a zone, returned as stored (UTC)
  std::string choice(std::string_view name, std::initializer_list<std::string_view> allowed);

  // Optional members: absent or null give nothing; an empty text gives nothing.
  std::optional<std::string> optional_text(std::string_view name, TextRule rule = {});
  std::optional<std::int64_t> optional_integer(std::string_view name,
                                               std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                                               std::int64_t max = std::numeric_limits<std::int64_t>::max());
  std::optional<double> optional_number(std::string_view name, double min = std::numeric_limits<double>::lowest(),
                                        double max = std::numeric_limits<double>::max());
  std::optional<bool> optional_boolean(std::string_view name);
  std::optional<std::int64_t> optional_id(std::string_view name);
  std::optional<util::Day> optional_day(std::string_view name);
  // A day, or the day of an ISO date-time ("1990-04-12T00:00:00.000Z").
  std::optional<util::Day> optional_day_or_date_time(std::string_view name);
  std::optional<std::string> optional_instant(std::string_view name);
  std::optional<std::string> optional_choice(std::string_view name, std::initializer_list<std::string_view> allowed);
  // A list of positive ids, at most max_count, duplicates dropped (order kept).
  std::optional<std::vector<std::int64_t>> optional_ids(std::string_view name, std::size_t max_count = 1000);

  // A list of objects (at most max_count), each element read by
  // `read(BodyReader&)` with a reader of its own; an element's problems are
  // reported as "name.index.member". Absent or null gives nothing.
  template <class Read>
  auto optional_objects(std::string_view name, std::size_t max_count, Read read)
      -> std::optional<std::vector<std::invoke_result_t<Read, BodyReader&>>>;

  // Partial updates (PATCH): see Change.
  Change<std::string> text_change(std::string_view name, TextRule rule = {});
  Change<util::Day> day_change(std::string_view name);
  Change<std::string> choice_change(std::string_view name, std::initializer_list<std::string_view> allowed);

  // A rule of the handler's own on a member.
  void fail(std::string_view name, i18n::Text why);
  bool failed(std::string_view name) const;
  bool ok() const { return errors_.empty(); }
  // Throws the collected field errors as one 400 answer, if any.
  void finish();

 private:
  const nlohmann::json* member(std::string_view name) const;  // null when absent or JSON null
  std::optional<std::string> read_text(std::string_view name, const TextRule& rule);
  template <class T>
  std::optional<T> required(std::string_view name, std::optional<T> value);

  nlohmann::json body_;
  FieldErrors errors_;
};

template <class Read>
auto BodyReader::optional_objects(std::string_view name, std::size_t max_count, Read read)
    -> std::optional<std::vector<std::invoke_result_t<Read, BodyReader&>>> {
  const auto* v = member(name);
  if (!v) return std::nullopt;
  if (!v->is_array() || v->size() > max_count) {
    fail(name, {"validation.invalid", {}});
    return std::nullopt;
  }
  std::vector<std::invoke_result_t<Read, BodyReader&>> out;
  out.reserve(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    const auto prefix = std::string(name) + "." + std::to_string(i);
    if (!(*v)[i].is_object()) {
      fail(prefix, {"validation.invalid", {}});
      continue;
    }
    BodyReader inner((*v)[i]);
    out.push_back(read(inner));
    for (auto& [field, problems] : inner.errors_) {
      for (auto& why : problems) fail(prefix + "." + field, std::move(why));
    }
  }
  return out;
}

}  // namespace matwise::http
