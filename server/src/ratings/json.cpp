/*
 * Turns rating rows and tallies into the JSON bodies of the ratings answers, one function per
 * answer shape. Most shapes show an average of 0 when a tally has none; overview_json alone
 * answers null there. Per-type tallies go through one shared helper, and user tallies carry a
 * needs_attention flag decided on whole numbers by below_threshold from the criteria header.
 */
#include "ratings/json.hpp"

#include "ratings/criteria.hpp"
#include "util/text.hpp"

namespace matwise::ratings {
namespace {

using nlohmann::json;

// Writes an absent optional as JSON null instead of leaving the key out.
template <class T>
json or_null(const std::optional<T>& v) {
  return v ? json(*v) : json(nullptr);
}

// Tally::average() may have no value; these answers then show 0.
double average_or_zero(const Tally& t) { return t.average().value_or(0.0); }

json types_json(const std::vector<TypeTally>& per_type) {
  auto out = json::array();
  for (const auto& t : per_type) {
    out.push_back({{"type", t.type}, {"count", t.tally.count}, {"average", average_or_zero(t.tally)}});
  }
  return out;
}

// Trimming removes the joining space when one name part is empty, so first Ann with an empty last
// name gives Ann, not Ann followed by a space.
std::string full_name(const std::string& first, const std::string& last) {
  return std::string(util::trim(first + " " + last));
}

}  // namespace

json own_json(const std::vector<OwnRating>& rows) {
  auto items = json::array();
  for (const auto& r : rows) {
    items.push_back({{"type", r.type},
                     {"rating",
                      {{"score", r.score},
                       {"comment", or_null(r.comment)},
                       {"created_at", r.created_at},
                       {"updated_at", r.updated_at}}}});
  }
  return {{"ratings", items}};
}

json average_json(const Tally& t) { return {{"average", average_or_zero(t)}, {"count", t.count}}; }

json list_json(const Breakdown& b) {
  return {{"average_score", average_or_zero(b.total)},
          {"total_ratings", b.total.count},
          {"ratings_by_type", types_json(b.per_type)}};
}

json overview_json(const Breakdown& b) {
  auto per_type = json::array();
  for (const auto& t : b.per_type) per_type.push_back({{"type", t.type}, {"average", average_or_zero(t.tally)}});
  // Here an empty total shows as null rather than 0, while the per-type averages still fall back
  // to 0.
  return {{"average", or_null(b.total.average())}, {"rating_count", b.total.count}, {"per_type", per_type}};
}

json to_json(const ClassTally& t) {
  return {{"class_id", t.class_id},
          {"title", t.title},
          {"original_date", t.original_date},
          {"actual_date", or_null(t.actual_date)},
          {"average", average_or_zero(t.tally)},
          {"rating_count", t.tally.count}};
}

json to_json(const UserTally& t) {
  return {{"user_id", t.user_id},
          {"first_name", t.first_name},
          {"last_name", t.last_name},
          {"average", average_or_zero(t.tally)},
          {"rating_count", t.tally.count},
          {"needs_attention", below_threshold(t.tally.sum, t.tally.count)}};
}

json to_json(const std::vector<UserScore>& rows) {
  auto out = json::array();
  for (const auto& r : rows) {
    out.push_back({{"user_id", r.user_id},
                   {"first_name", r.first_name},
                   {"last_name", r.last_name},
                   {"rating_type", r.type},
                   {"score", r.score}});
  }
  return out;
}

json to_json(const std::vector<ClassScore>& rows) {
  auto out = json::array();
  for (const auto& r : rows) {
    out.push_back({{"class_id", r.class_id},
                   {"class_title", r.title},
                   {"original_date", r.original_date},
                   {"actual_date", or_null(r.actual_date)},
                   {"rating_type", r.type},
                   {"score", r.score}});
  }
  return out;
}

json to_json(const std::vector<StudentTypes>& rows) {
  auto out = json::array();
  for (const auto& r : rows) {
    // Student rows use the keys student_id and student_name, unlike the user_id and name keys of
    // the other user shapes.
    out.push_back({{"student_id", r.user_id},
                   {"student_name", full_name(r.first_name, r.last_name)},
                   {"types", types_json(r.per_type)}});
  }
  return out;
}

json to_json(const std::vector<MaterialScore>& rows) {
  auto out = json::array();
  for (const auto& r : rows) {
    out.push_back({{"material_id", r.material_id},
                   {"material_title", r.material_title},
                   {"rating_type", r.type},
                   {"score", r.score},
                   {"comment", or_null(r.comment)},
                   {"created_at", r.created_at}});
  }
  return out;
}

}  // namespace matwise::ratings
