/*
 * Holds the SQL for sport profiles, federation licences and the fighter profile, and maps rows
 * onto the athlete structs. Writes are upserts keyed on the user and the sport or federation, so
 * saving twice replaces rather than duplicates, and each keeps its created_at on update. The
 * rating queries share one FROM clause built by ratings_in from a Scope. It appends its parameters
 * in placeholder order, so the caller runs the SQL with exactly those params. rated_techniques
 * runs two queries, averages then tags, joined back in memory by material id.
 */
#include "athletes/store.hpp"

#include <map>

#include "db/time.hpp"

namespace matwise::athletes {
namespace {

// The name falls back from the requested language to the 'fr' row, then to the slug, so a sport
// missing both names shows its slug. The language is the first parameter.
constexpr const char* kSportProfiles = R"(
  SELECT s.slug, COALESCE(n.name, f.name, s.slug) AS name, p.description, p.gameplan, p.game_style
  FROM sport_profiles p
  JOIN sports s ON s.id = p.sport_id
  LEFT JOIN sport_names n ON n.sport_id = s.id AND n.lang = ?
  LEFT JOIN sport_names f ON f.sport_id = s.id AND f.lang = 'fr'
  WHERE p.user_id = ?
  ORDER BY s.sort_order, s.id)";

// created_at is absent from the SET list, so an update keeps the first creation time.
constexpr const char* kUpsertProfile = R"(
  INSERT INTO sport_profiles (user_id, sport_id, description, gameplan, game_style, created_at, updated_at)
  VALUES (?, ?, ?, ?, ?, ?, ?)
  ON CONFLICT (user_id, sport_id) DO UPDATE
  SET description = excluded.description, gameplan = excluded.gameplan, game_style = excluded.game_style,
      updated_at = excluded.updated_at)";

constexpr const char* kFederation =
    "SELECT id, slug, name, identifier_digits_only FROM federations WHERE slug = ?";

constexpr const char* kLicences = R"(
  SELECT l.id, f.slug, f.name, l.primary_identifier, l.expires_at
  FROM federation_licenses l JOIN federations f ON f.id = l.federation_id
  WHERE l.user_id = ?)";

constexpr const char* kUpsertLicence = R"(
  INSERT INTO federation_licenses (user_id, federation_id, primary_identifier, expires_at, created_at, updated_at)
  VALUES (?, ?, ?, ?, ?, ?)
  ON CONFLICT (user_id, federation_id) DO UPDATE
  SET primary_identifier = excluded.primary_identifier, expires_at = excluded.expires_at,
      updated_at = excluded.updated_at)";

// A row exists when the caller is a validated owner or professor of the academy and the user is a
// validated or owner-managed member of it. The academy must also be neither deleted nor a draft.
constexpr const char* kManagesIn = R"(
  SELECT 1 AS one
  FROM academy_memberships mc
  JOIN academy_memberships mu ON mu.academy_id = mc.academy_id
  JOIN academies a ON a.id = mc.academy_id
  WHERE mc.academy_id = ? AND mc.user_id = ? AND mc.status = 'validated' AND mc.role IN ('owner', 'professor')
    AND mu.user_id = ? AND mu.status IN ('validated', 'owner_managed')
    AND a.deleted_at IS NULL AND a.is_draft = FALSE)";

Licence licence_from(const db::Row& r) {
  return {r.int64("id"), r.text("slug"), r.text("name"), r.text("primary_identifier"), r.opt_text("expires_at"), false};
}

std::optional<double> opt_real(const db::Row& r, std::string_view column) {
  const auto& v = r[column];
  // NULL when the user never scored that criterion, since AVG over only NULLs yields NULL.
  if (v.is_null()) return std::nullopt;
  return v.as_double();
}

// The ratings in scope: "FROM material_ratings r", the extra join, then the
// conditions, with their parameters appended to `params`.
std::string ratings_in(const Scope& scope, db::Params& params, std::string_view join = "") {
  std::string sql = R"(
    FROM material_ratings r
    JOIN academies a ON a.id = r.academy_id AND a.deleted_at IS NULL )";
  // The extra join goes between the academy join and WHERE, so its aliases may be used in the
  // conditions.
  sql += join;
  sql += " WHERE r.user_id = ?";
  params.emplace_back(scope.user_id);
  if (scope.academy_id) {
    sql += " AND r.academy_id = ?";
    params.emplace_back(*scope.academy_id);
  }
  // Limits ratings to academies where the viewer is a validated member; a Scope without viewer_id
  // sees every academy that is not deleted.
  if (scope.viewer_id) {
    sql += R"(
      AND EXISTS (SELECT 1 FROM academy_memberships v
                  WHERE v.academy_id = r.academy_id AND v.user_id = ? AND v.status = 'validated'))";
    params.emplace_back(*scope.viewer_id);
  }
  return sql;
}

}  // namespace

std::vector<SportProfile> sport_profiles(db::Connection& c, std::int64_t user_id, std::string_view lang) {
  std::vector<SportProfile> out;
  for (const auto& r : c.query(kSportProfiles, {std::string(lang), user_id})) {
    out.push_back({r.text("slug"), r.text("name"), r.text("description"), r.text("gameplan"), r.text("game_style")});
  }
  return out;
}

void upsert_sport_profile(db::Connection& c, std::int64_t user_id, std::int64_t sport_id, const ProfileTexts& t) {
  const auto now = db::now_utc();
  c.execute(kUpsertProfile, {user_id, sport_id, t.description, t.gameplan, t.game_style, now, now});
}

std::optional<Federation> find_federation(db::Connection& c, std::string_view slug) {
  const auto r = c.query_one(kFederation, {std::string(slug)});
  if (!r) return std::nullopt;
  return Federation{r->int64("id"), r->text("slug"), r->text("name"), r->boolean("identifier_digits_only")};
}

std::vector<Licence> licences(db::Connection& c, std::int64_t user_id) {
  std::vector<Licence> out;
  // Ordered by federation id so the list comes back in a stable order across calls.
  for (const auto& r : c.query(std::string(kLicences) + " ORDER BY f.id", {user_id})) out.push_back(licence_from(r));
  return out;
}

std::optional<Licence> find_licence(db::Connection& c, std::int64_t user_id, std::int64_t federation_id) {
  // The base query ends in a WHERE, so the extra condition is appended with AND, and its parameter
  // follows user_id.
  const auto r = c.query_one(std::string(kLicences) + " AND l.federation_id = ?", {user_id, federation_id});
  if (!r) return std::nullopt;
  return licence_from(*r);
}

void upsert_licence(db::Connection& c, std::int64_t user_id, std::int64_t federation_id, const std::string& identifier,
                    const std::optional<std::string>& expires_at) {
  const auto now = db::now_utc();
  c.execute(kUpsertLicence, {user_id, federation_id, identifier, db::Value(expires_at), now, now});
}

bool delete_licence(db::Connection& c, std::int64_t user_id, std::int64_t federation_id) {
  // True only when a row was removed; the service turns false into not found.
  return c.execute("DELETE FROM federation_licenses WHERE user_id = ? AND federation_id = ?",
                   {user_id, federation_id}) > 0;
}

std::vector<Technique> rated_techniques(db::Connection& c, const Scope& scope) {
  // One row per material: the averages over every class he rated it in.
  db::Params params;
  const auto from = ratings_in(scope, params, "JOIN materials m ON m.academy_id = r.academy_id AND m.id = r.material_id");
  // Each CASE yields NULL for the other rating type, so each AVG covers one criterion only.
  // Relevance scores 5 and 3 plus an understanding of 4 give 4.0 and 4.0.
  const auto sql = R"(
    SELECT r.material_id, r.academy_id, m.title,
           AVG(CASE WHEN r.rating_type = 'relevance' THEN CAST(r.score AS DOUBLE PRECISION) END) AS relevance,
           AVG(CASE WHEN r.rating_type = 'understanding' THEN CAST(r.score AS DOUBLE PRECISION) END) AS understanding
    )" + from + R"(
    GROUP BY r.material_id, r.academy_id, m.title
    ORDER BY r.material_id)";
  std::vector<Technique> out;
  std::map<std::int64_t, std::size_t> index;
  for (const auto& r : c.query(sql, params)) {
    // Remembers each material's position so the tag rows below can be attached to it.
    index[r.int64("material_id")] = out.size();
    out.push_back({r.int64("material_id"), r.int64("academy_id"), r.text("title"), {}, opt_real(r, "relevance"),
                   opt_real(r, "understanding")});
  }
  // No ratings in scope means no tags to fetch, so the second query is skipped.
  if (out.empty()) return out;

  db::Params tag_params;
  // Fresh params: the subquery repeats the same scope filters, so tags come only for materials
  // rated in scope.
  const auto rated = ratings_in(scope, tag_params);
  const auto tags_sql = R"(
    SELECT mt.material_id, t.label
    FROM material_tags mt JOIN tags t ON t.id = mt.tag_id
    WHERE mt.material_id IN (SELECT r.material_id )" + rated + R"()
    ORDER BY mt.material_id, mt.position, t.id)";
  // Tags arrive per material in their stored position order and are appended in that order.
  for (const auto& r : c.query(tags_sql, tag_params)) {
    const auto it = index.find(r.int64("material_id"));
    if (it != index.end()) out[it->second].tags.push_back(r.text("label"));
  }
  return out;
}

std::vector<TagWeight> tag_weights(db::Connection& c, const Scope& scope) {
  // A tag's weight is the sum, over the materials in scope that carry it and
  // that the user scored for relevance, of that material's mean relevance
  // (over every class he scored it in); its count is the number of those
  // materials. A tag on many well-suited techniques outweighs one on a single
  // technique, and a technique scored 5 counts for more than one scored 1.
  db::Params params;
  const auto from = ratings_in(scope, params);
  // For example, a tag on material A (mean relevance 5) and material B (mean 3) weighs 8 with
  // count 2. A material never scored for relevance has no row in p and adds nothing.
  const auto sql = R"(
    SELECT t.id AS tag_id, t.label, SUM(p.relevance) AS weight, COUNT(*) AS n
    FROM (SELECT r.material_id, AVG(CAST(r.score AS DOUBLE PRECISION)) AS relevance )" +
                   from + R"( AND r.rating_type = 'relevance'
          GROUP BY r.material_id) p
    JOIN material_tags mt ON mt.material_id = p.material_id
    JOIN tags t ON t.id = mt.tag_id
    GROUP BY t.id, t.label
    ORDER BY weight DESC, t.label, t.id
    LIMIT )" + std::to_string(kMaxTags);
  std::vector<TagWeight> out;
  for (const auto& r : c.query(sql, params)) {
    out.push_back({r.int64("tag_id"), r.text("label"), r.real("weight"), r.int64("n")});
  }
  return out;
}

bool manages_in(db::Connection& c, std::int64_t caller_id, std::int64_t user_id, std::int64_t academy_id) {
  // The parameters follow the placeholders of kManagesIn: academy, caller, then user. Any matching
  // row is enough.
  return c.query_one(kManagesIn, {academy_id, caller_id, user_id}).has_value();
}

bool academy_exists(db::Connection& c, std::int64_t academy_id) {
  // Only rows without a deleted_at count as existing.
  return c.query_one("SELECT 1 AS one FROM academies WHERE id = ? AND deleted_at IS NULL", {academy_id}).has_value();
}

}  // namespace matwise::athletes
