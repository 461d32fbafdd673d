/*
 * Holds the SQL over the material_ratings table: lookups of materials, class links and attendance,
 * the upsert of a rating, and the aggregate reads the service exposes. Aggregates are returned as
 * integer sum and count (Tally), computed by the engine, so averages can be derived later without
 * losing precision. Criteria follow the order of kRatingTypes in two ways: in SQL through a CASE
 * sort key built once, and in C++ through type_rank after grouping. Reads filter by academy_id as
 * well as by class or material.
 */
#include "ratings/store.hpp"

#include <algorithm>

#include "ratings/criteria.hpp"

namespace matwise::ratings {
namespace {

// The criteria in list order, as an SQL sort key of r.rating_type.
std::string type_order() {
  // Maps each name in the criterion list to its index. With three names, the key is 0, 1 and 2 for
  // them, and 3 (the list size) for any other stored value, so unknown types sort last.
  std::string sql = "CASE r.rating_type";
  for (std::size_t i = 0; i < kRatingTypes.size(); ++i) {
    sql += " WHEN '" + std::string(kRatingTypes[i]) + "' THEN " + std::to_string(i);
  }
  return sql + " ELSE " + std::to_string(kRatingTypes.size()) + " END";
}

// Built on first use and then reused; a function-local static is initialised once even with
// concurrent callers.
const std::string& kTypeOrder() {
  static const std::string sql = type_order();
  return sql;
}

// Every aggregate query that feeds this must alias its sum as total and its count as n.
Tally tally_from(const db::Row& r) { return {r.int64("total"), r.int64("n")}; }

// The sort is stable, so entries of equal rank keep the order the query returned them in.
void sort_types(std::vector<TypeTally>& v) {
  std::stable_sort(v.begin(), v.end(),
                   [](const TypeTally& a, const TypeTally& b) { return type_rank(a.type) < type_rank(b.type); });
}

}  // namespace

std::optional<Material> find_material(db::Connection& c, std::int64_t academy_id, std::int64_t material_id) {
  const auto r = c.query_one("SELECT id, academy_id, title FROM materials WHERE id = ? AND academy_id = ?",
                             {material_id, academy_id});
  if (!r) return std::nullopt;
  return Material{r->int64("id"), r->int64("academy_id"), r->text("title")};
}

bool linked(db::Connection& c, std::int64_t class_id, std::int64_t material_id) {
  return c
      .query_one("SELECT 1 AS x FROM class_materials WHERE class_id = ? AND material_id = ?", {class_id, material_id})
      .has_value();
}

// Only the attended and late statuses count as present; any other status or no enrolment row means
// false.
bool was_present(db::Connection& c, std::int64_t class_id, std::int64_t user_id) {
  return c
      .query_one("SELECT 1 AS x FROM class_enrollments WHERE class_id = ? AND user_id = ?"
                 " AND attendance_status IN ('attended', 'late')",
                 {class_id, user_id})
      .has_value();
}

// Writes one statement per submitted criterion, keyed on class, material, user and criterion. On a
// conflict only score, comment and updated_at change, so created_at keeps its first value.
// Criteria left out of the submission are not deleted. With an empty entry list, only the comment
// step below runs.
void upsert(db::Connection& c, std::int64_t academy_id, std::int64_t class_id, std::int64_t material_id,
            std::int64_t user_id, const Submission& s, const std::string& now) {
  for (const auto& e : s.entries) {
    c.execute(
        "INSERT INTO material_ratings (academy_id, class_id, material_id, user_id, rating_type, score, comment,"
        " created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (class_id, material_id, user_id, rating_type)"
        " DO UPDATE SET score = excluded.score, comment = excluded.comment, updated_at = excluded.updated_at",
        {academy_id, class_id, material_id, user_id, e.type, e.score, s.comment, now, now});
  }
  // The comment is the rating's, not a criterion's: the kept criteria carry the new one too.
  if (s.comment) {
    // Touches only rows whose comment differs, so kept criteria get a new updated_at only when the
    // comment actually changes. The IS NULL test is needed because NULL <> text is not true in
    // SQL. Example: stored criteria A and B with comment "x", and a new submission of A with
    // comment "y": the insert sets A to "y", then this statement sets B to "y". If the comment had
    // stayed "x", B would be left as it was.
    c.execute("UPDATE material_ratings SET comment = ?, updated_at = ? WHERE class_id = ? AND material_id = ?"
              " AND user_id = ? AND (comment IS NULL OR comment <> ?)",
              {*s.comment, now, class_id, material_id, user_id, *s.comment});
  } else {
    // A submission without a comment clears the comment on all of the user's criteria for this
    // material, but only rewrites rows that had one.
    c.execute("UPDATE material_ratings SET comment = NULL, updated_at = ? WHERE class_id = ? AND material_id = ?"
              " AND user_id = ? AND comment IS NOT NULL",
              {now, class_id, material_id, user_id});
  }
}

// Returns criteria in list order, and an empty vector when the user has not rated this material in
// this class.
std::vector<OwnRating> own(db::Connection& c, std::int64_t class_id, std::int64_t material_id, std::int64_t user_id) {
  std::vector<OwnRating> out;
  for (const auto& r : c.query("SELECT r.rating_type, r.score, r.comment, r.created_at, r.updated_at"
                               " FROM material_ratings r WHERE r.class_id = ? AND r.material_id = ? AND r.user_id = ?"
                               " ORDER BY " + kTypeOrder(),
                               {class_id, material_id, user_id})) {
    out.push_back({r.text("rating_type"), static_cast<int>(r.int64("score")), r.opt_text("comment"),
                   r.text("created_at"), r.text("updated_at")});
  }
  return out;
}

// Issues one grouped query per criterion and adds the groups into the overall tally in C++.
// Example: criterion A with scores 4 and 5, and criterion B with score 3, gives A {9, 2}, B {3, 1}
// and a total of {12, 3}, an average of 4. GROUP BY fixes no order, so per_type is sorted by
// type_rank afterwards. No rows gives a zero tally and an empty per_type.
Breakdown breakdown(db::Connection& c, const Scope& scope) {
  std::string sql =
      "SELECT r.rating_type, SUM(r.score) AS total, COUNT(*) AS n FROM material_ratings r"
      " WHERE r.material_id = ? AND r.academy_id = ?";
  db::Params params{scope.material_id, scope.academy_id};
  // The optional class parameter is appended after the two fixed ones, matching the order of the
  // placeholders.
  if (scope.class_id) {
    sql += " AND r.class_id = ?";
    params.emplace_back(*scope.class_id);
  }
  sql += " GROUP BY r.rating_type";
  Breakdown b;
  for (const auto& r : c.query(sql, params)) {
    const auto t = tally_from(r);
    b.total.sum += t.sum;
    b.total.count += t.count;
    b.per_type.push_back({r.text("rating_type"), t});
  }
  sort_types(b.per_type);
  return b;
}

// held_at is the actual date when set and otherwise the original date. Ties on that date fall back
// to class id descending, so rows keep one order from page to page. Each tally covers every user
// and criterion of that class for the material.
std::vector<ClassTally> classes_page(db::Connection& c, std::int64_t academy_id, std::int64_t material_id,
                                     std::int64_t limit, std::int64_t offset) {
  std::vector<ClassTally> out;
  for (const auto& r : c.query(
           "SELECT k.id, k.title, k.original_date, k.actual_date, COALESCE(k.actual_date, k.original_date) AS held_at,"
           " SUM(r.score) AS total, COUNT(*) AS n"
           " FROM material_ratings r JOIN classes k ON k.id = r.class_id"
           " WHERE r.material_id = ? AND r.academy_id = ?"
           " GROUP BY k.id, k.title, k.original_date, k.actual_date"
           " ORDER BY held_at DESC, k.id DESC LIMIT ? OFFSET ?",
           {material_id, academy_id, limit, offset})) {
    out.push_back({r.int64("id"), r.text("title"), r.text("original_date"), r.opt_text("actual_date"),
                   tally_from(r)});
  }
  return out;
}

// An ungrouped aggregate always yields exactly one row, so the result can be dereferenced
// directly; a material with no ratings counts 0.
std::int64_t count_classes(db::Connection& c, std::int64_t academy_id, std::int64_t material_id) {
  return c
      .query_one("SELECT COUNT(DISTINCT class_id) AS n FROM material_ratings WHERE material_id = ? AND academy_id = ?",
                 {material_id, academy_id})
      ->int64("n");
}

std::vector<UserTally> users_page(db::Connection& c, std::int64_t academy_id, std::int64_t material_id,
                                  std::int64_t limit, std::int64_t offset) {
  // Below the threshold exactly when 2 × sum < 5 × count (see below_threshold).
  constexpr const char* kBelow = "2 * SUM(r.score) < 5 * COUNT(*)";
  // Multiplying by 1.0 makes the engine divide in floating point; integer division would truncate
  // a 2.5 average to 2 and tie distinct averages.
  const auto average = std::string("SUM(r.score) * 1.0 / COUNT(*)");
  std::vector<UserTally> out;
  // Below-threshold students come first in ascending average order. The others come next in
  // descending order, which the ORDER BY gets by sorting on the negated average. User id breaks
  // ties. Example: a sum of 4 over 2 ratings gives 8 < 10, so that student is below the threshold
  // with an average of 2. A sum of 5 over 2 gives 10 < 10, which is false, so an exact 2.5 counts
  // among the others.
  for (const auto& r : c.query(
           std::string("SELECT u.id, u.first_name, u.last_name, SUM(r.score) AS total, COUNT(*) AS n"
                       " FROM material_ratings r JOIN users u ON u.id = r.user_id"
                       " WHERE r.material_id = ? AND r.academy_id = ?"
                       " GROUP BY u.id, u.first_name, u.last_name"
                       " ORDER BY CASE WHEN ") +
               kBelow + " THEN 0 ELSE 1 END, CASE WHEN " + kBelow + " THEN " + average + " ELSE -" + average +
               " END, u.id LIMIT ? OFFSET ?",
           {material_id, academy_id, limit, offset})) {
    out.push_back({r.int64("id"), r.text("first_name"), r.text("last_name"), tally_from(r)});
  }
  return out;
}

// Counts every distinct rater of the material in the academy, not only those on the requested
// page.
std::int64_t count_users(db::Connection& c, std::int64_t academy_id, std::int64_t material_id) {
  return c
      .query_one("SELECT COUNT(DISTINCT user_id) AS n FROM material_ratings WHERE material_id = ? AND academy_id = ?",
                 {material_id, academy_id})
      ->int64("n");
}

// Returns one row per criterion rather than per student. Rows sort by the name key columns, not
// the display names, then by user id, so namesakes stay apart and a student's criteria stay
// together in list order.
std::vector<UserScore> class_scores(db::Connection& c, std::int64_t academy_id, std::int64_t material_id,
                                    std::int64_t class_id) {
  std::vector<UserScore> out;
  for (const auto& r : c.query("SELECT u.id, u.first_name, u.last_name, r.rating_type, r.score"
                               " FROM material_ratings r JOIN users u ON u.id = r.user_id"
                               " WHERE r.material_id = ? AND r.class_id = ? AND r.academy_id = ?"
                               " ORDER BY u.last_name_key, u.first_name_key, u.id, " + kTypeOrder(),
                               {material_id, class_id, academy_id})) {
    out.push_back({r.int64("id"), r.text("first_name"), r.text("last_name"), r.text("rating_type"),
                   static_cast<int>(r.int64("score"))});
  }
  return out;
}

// Classes sort newest first by held date, the same order classes_page uses, and each class's
// criteria follow list order.
std::vector<ClassScore> user_scores(db::Connection& c, std::int64_t academy_id, std::int64_t material_id,
                                    std::int64_t user_id) {
  std::vector<ClassScore> out;
  for (const auto& r : c.query("SELECT k.id, k.title, k.original_date, k.actual_date, r.rating_type, r.score"
                               " FROM material_ratings r JOIN classes k ON k.id = r.class_id"
                               " WHERE r.material_id = ? AND r.user_id = ? AND r.academy_id = ?"
                               " ORDER BY COALESCE(k.actual_date, k.original_date) DESC, k.id DESC, " + kTypeOrder(),
                               {material_id, user_id, academy_id})) {
    out.push_back({r.int64("id"), r.text("title"), r.text("original_date"), r.opt_text("actual_date"),
                   r.text("rating_type"), static_cast<int>(r.int64("score"))});
  }
  return out;
}

// There is no GROUP BY, so the query always returns one row; COALESCE turns the SUM over no rows
// into 0, which gives {0, 0}.
Tally class_total(db::Connection& c, std::int64_t class_id) {
  const auto r = c.query_one(
      "SELECT COALESCE(SUM(score), 0) AS total, COUNT(*) AS n FROM material_ratings WHERE class_id = ?", {class_id});
  return tally_from(*r);
}

// Groups by student and criterion, with rows ordered by name so each student's groups arrive
// together. A new entry starts whenever the user id changes. Within a student, the query fixes no
// criterion order, so each list is sorted afterwards.
std::vector<StudentTypes> class_summary(db::Connection& c, std::int64_t class_id) {
  std::vector<StudentTypes> out;
  for (const auto& r : c.query("SELECT u.id, u.first_name, u.last_name, u.last_name_key, u.first_name_key,"
                               " r.rating_type, SUM(r.score) AS total, COUNT(*) AS n"
                               " FROM material_ratings r JOIN users u ON u.id = r.user_id WHERE r.class_id = ?"
                               " GROUP BY u.id, u.first_name, u.last_name, u.last_name_key, u.first_name_key,"
                               " r.rating_type"
                               " ORDER BY u.last_name_key, u.first_name_key, u.id",
                               {class_id})) {
    const auto id = r.int64("id");
    if (out.empty() || out.back().user_id != id) out.push_back({id, r.text("first_name"), r.text("last_name"), {}});
    out.back().per_type.push_back({r.text("rating_type"), tally_from(r)});
  }
  for (auto& s : out) sort_types(s.per_type);
  return out;
}

// The LEFT JOIN keeps ratings of materials no longer linked to the class. Those have no position
// and are placed after the linked ones; the rest sort by position, then title, material id and
// criterion.
std::vector<MaterialScore> student_scores(db::Connection& c, std::int64_t class_id, std::int64_t user_id) {
  std::vector<MaterialScore> out;
  for (const auto& r : c.query(
           "SELECT r.material_id, m.title, r.rating_type, r.score, r.comment, r.created_at"
           " FROM material_ratings r JOIN materials m ON m.id = r.material_id"
           " LEFT JOIN class_materials cm ON cm.class_id = r.class_id AND cm.material_id = r.material_id"
           " WHERE r.class_id = ? AND r.user_id = ?"
           " ORDER BY CASE WHEN cm.position IS NULL THEN 1 ELSE 0 END, cm.position, m.title, r.material_id, " +
               kTypeOrder(),
           {class_id, user_id})) {
    out.push_back({r.int64("material_id"), r.text("title"), r.text("rating_type"), static_cast<int>(r.int64("score")),
                   r.opt_text("comment"), r.text("created_at")});
  }
  return out;
}

}  // namespace matwise::ratings
