/*
 * Reads the sports reference tables and maps their rows onto Sport, Grade and Federation. Each
 * name is taken in the asked language, else in French, else the slug or belt code stands in.
 * kSelectSport is a shared prefix that each caller completes with an ORDER BY or a WHERE clause,
 * binding the language first. max_stripes combines three lookups to say whether, and with how many
 * stripes, a belt code fits a sport.
 */
#include "sports/store.hpp"

namespace matwise::sports {
namespace {

// French is the language every reference name exists in.
constexpr const char* kSelectSport = R"(
  SELECT s.id, s.slug, s.kind, s.can_graduate, COALESCE(n.name, f.name, s.slug) AS name
  FROM sports s
  LEFT JOIN sport_names n ON n.sport_id = s.id AND n.lang = ?
  LEFT JOIN sport_names f ON f.sport_id = s.id AND f.lang = 'fr')";

// The language is bound before the sport id; ties in sort_order fall back to id so the rank order
// is stable.
constexpr const char* kSelectGrades = R"(
  SELECT g.id, g.code, g.stripes, g.sort_order, g.primary_color, g.secondary_color, g.is_child_grade,
         g.is_adult_grade, COALESCE(n.name, f.name, g.code) AS name
  FROM grades g
  LEFT JOIN grade_names n ON n.sport_id = g.sport_id AND n.code = g.code AND n.lang = ?
  LEFT JOIN grade_names f ON f.sport_id = g.sport_id AND f.code = g.code AND f.lang = 'fr'
  WHERE g.sport_id = ?
  ORDER BY g.sort_order, g.id)";

// COUNT(*) tells no match from a match: with no rows MAX still returns one row, holding NULL.
constexpr const char* kMaxStripes = R"(
  SELECT MAX(stripes) AS max_stripes, COUNT(*) AS n FROM grades WHERE sport_id = ? AND code = ?)";

constexpr const char* kHasGrades = "SELECT 1 AS one FROM grades WHERE sport_id = ? LIMIT 1";

constexpr const char* kCatalogueCode = "SELECT 1 AS one FROM belt_codes WHERE code = ?";

constexpr const char* kSelectFederations = "SELECT id, slug, name, logo_url FROM federations ORDER BY id";

Sport sport_from(const db::Row& r) {
  return {r.int64("id"), r.text("slug"), r.text("name"), r.text("kind"), r.boolean("can_graduate")};
}

}  // namespace

std::vector<Sport> list_sports(db::Connection& c, std::string_view lang) {
  std::vector<Sport> out;
  // The ORDER BY is appended here because the find functions append a WHERE to the same prefix
  // instead.
  for (const auto& r : c.query(std::string(kSelectSport) + " ORDER BY s.sort_order, s.id", {std::string(lang)})) {
    out.push_back(sport_from(r));
  }
  return out;
}

std::optional<Sport> find_by_slug(db::Connection& c, std::string_view slug, std::string_view lang) {
  // Parameters follow placeholder order: the language of the join comes before the slug of the
  // WHERE.
  auto row = c.query_one(std::string(kSelectSport) + " WHERE s.slug = ?", {std::string(lang), std::string(slug)});
  if (!row) return std::nullopt;
  return sport_from(*row);
}

std::optional<Sport> find_by_id(db::Connection& c, std::int64_t id, std::string_view lang) {
  auto row = c.query_one(std::string(kSelectSport) + " WHERE s.id = ?", {std::string(lang), id});
  if (!row) return std::nullopt;
  return sport_from(*row);
}

std::vector<Grade> grades_of(db::Connection& c, std::int64_t sport_id, std::string_view lang) {
  std::vector<Grade> out;
  for (const auto& r : c.query(kSelectGrades, {std::string(lang), sport_id})) {
    out.push_back({r.int64("id"), r.text("code"), r.text("name"), static_cast<int>(r.int64("stripes")),
                   static_cast<int>(r.int64("sort_order")), r.text("primary_color"), r.opt_text("secondary_color"),
                   r.boolean("is_child_grade"), r.boolean("is_adult_grade")});
  }
  return out;
}

std::optional<int> max_stripes(db::Connection& c, std::int64_t sport_id, std::string_view code) {
  const auto row = c.query_one(kMaxStripes, {sport_id, std::string(code)});
  // Example: a sport whose grades of code X run from 0 to 2 stripes gives 2. A sport that has
  // grades, none of them with this code, gives nothing at the next line. A sport without grades
  // gives 4 if the code is in belt_codes, else nothing.
  if (row && row->int64("n") > 0) return static_cast<int>(row->int64("max_stripes"));
  if (c.query_one(kHasGrades, {sport_id})) return std::nullopt;
  if (c.query_one(kCatalogueCode, {std::string(code)})) return 4;
  return std::nullopt;
}

std::vector<Federation> list_federations(db::Connection& c) {
  std::vector<Federation> out;
  for (const auto& r : c.query(kSelectFederations)) {
    out.push_back({r.int64("id"), r.text("slug"), r.text("name"), r.opt_text("logo_url")});
  }
  return out;
}

}  // namespace matwise::sports
