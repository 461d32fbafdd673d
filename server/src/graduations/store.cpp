/*
 * Runs the SQL behind graduation records: reading, inserting, updating and deleting rows of the
 * graduations table, recomputing a user's belt from them, and two lookups used by the rights
 * checks (a live user, and the academy ties between caller and user). Each function issues its own
 * statements on the connection it is given, so grouping several calls into one transaction is left
 * to the holder of that connection. Rows come back through from_row, and optional texts are bound
 * through or_null.
 */
#include "graduations/store.hpp"

#include "db/time.hpp"
#include "domain/error.hpp"

namespace matwise::graduations {
namespace {

constexpr const char* kSelect = R"(
  SELECT id, user_id, sport_id, belt_color, stripes, date_awarded, awarded_by, notes FROM graduations)";

constexpr const char* kInsert = R"(
  INSERT INTO graduations (user_id, sport_id, belt_color, stripes, date_awarded, awarded_by, notes)
  VALUES (?, ?, ?, ?, ?, ?, ?)
  RETURNING id)";

constexpr const char* kUpdate = R"(
  UPDATE graduations
  SET sport_id = ?, belt_color = ?, stripes = ?, date_awarded = ?, awarded_by = ?, notes = ?, updated_at = ?
  WHERE id = ?)";

constexpr const char* kDelete = "DELETE FROM graduations WHERE id = ?";

// The subquery takes the newest graduation in any sport, by day and then by higher id; with none
// left it yields no row, so belt_color is set to NULL. The user id is bound twice, once for the
// subquery and once for the WHERE.
constexpr const char* kRefreshBelt = R"(
  UPDATE users
  SET belt_color = (SELECT g.belt_color FROM graduations g WHERE g.user_id = ?
                    ORDER BY g.date_awarded DESC, g.id DESC LIMIT 1),
      updated_at = ?
  WHERE id = ?)";

// Accounts with deleted_at set are not found.
constexpr const char* kMember = "SELECT id, birthday FROM users WHERE id = ? AND deleted_at IS NULL";

// Drafts count for nobody: their creator manages no one yet.
constexpr const char* kTies = R"(
  SELECT COUNT(*) AS shared,
         COALESCE(MAX(CASE WHEN mc.role IN ('owner', 'professor') THEN 1 ELSE 0 END), 0) AS manages
  FROM academy_memberships mc
  JOIN academy_memberships mu ON mu.academy_id = mc.academy_id
  JOIN academies a ON a.id = mc.academy_id
  WHERE mc.user_id = ? AND mc.status = 'validated'
    AND mu.user_id = ? AND mu.status IN ('validated', 'owner_managed')
    AND a.deleted_at IS NULL AND a.is_draft = FALSE)";

Graduation from_row(const db::Row& r) {
  Graduation g;
  g.id = r.int64("id");
  g.user_id = r.int64("user_id");
  g.fields.sport_id = r.int64("sport_id");
  g.fields.belt_color = r.text("belt_color");
  // Stripes are read as a 64-bit integer and narrowed to int.
  g.fields.stripes = static_cast<int>(r.int64("stripes"));
  g.fields.date_awarded = r.text("date_awarded");
  g.fields.awarded_by = r.opt_text("awarded_by");
  g.fields.notes = r.opt_text("notes");
  return g;
}

// Used for the nullable columns awarded_by and notes: an absent text is bound as a
// default-constructed db::Value.
db::Value or_null(const std::optional<std::string>& text) { return text ? db::Value(*text) : db::Value(); }

}  // namespace

std::vector<Graduation> list_for(db::Connection& c, std::int64_t user_id, std::int64_t sport_id) {
  std::vector<Graduation> out;
  // Same order as kRefreshBelt, so within one sport the first entry is the latest.
  for (const auto& r : c.query(std::string(kSelect) +
                                   " WHERE user_id = ? AND sport_id = ? ORDER BY date_awarded DESC, id DESC",
                               {user_id, sport_id})) {
    out.push_back(from_row(r));
  }
  return out;
}

Graduation find(db::Connection& c, std::int64_t user_id, std::int64_t id) {
  // Matching user_id as well means an id that belongs to another user raises not_found.
  auto row = c.query_one(std::string(kSelect) + " WHERE id = ? AND user_id = ?", {id, user_id});
  if (!row) throw domain::not_found();
  return from_row(*row);
}

std::int64_t insert(db::Connection& c, std::int64_t user_id, const Fields& f) {
  // RETURNING id yields the new row, which is dereferenced without a check.
  return c
      .query_one(kInsert, {user_id, f.sport_id, f.belt_color, static_cast<std::int64_t>(f.stripes), f.date_awarded,
                           or_null(f.awarded_by), or_null(f.notes)})
      ->int64("id");
}

void update(db::Connection& c, std::int64_t id, const Fields& f) {
  // Binds follow the SET list, with the id last. user_id is never changed, and no check is made
  // that any row matched.
  c.execute(kUpdate, {f.sport_id, f.belt_color, static_cast<std::int64_t>(f.stripes), f.date_awarded,
                      or_null(f.awarded_by), or_null(f.notes), db::now_utc(), id});
}

// Deletes by id alone: ownership is not checked here.
void remove(db::Connection& c, std::int64_t id) { c.execute(kDelete, {id}); }

void refresh_belt(db::Connection& c, std::int64_t user_id) {
  c.execute(kRefreshBelt, {user_id, db::now_utc(), user_id});
}

std::optional<Member> find_member(db::Connection& c, std::int64_t user_id) {
  auto row = c.query_one(kMember, {user_id});
  if (!row) return std::nullopt;
  return Member{row->int64("id"), row->opt_text("birthday")};
}

Ties ties(db::Connection& c, std::int64_t caller_id, std::int64_t user_id) {
  const auto row = c.query_one(kTies, {caller_id, user_id});
  // An aggregate with no GROUP BY always returns one row, and COALESCE turns an empty join into 0.
  // Example: a caller validated in two academies the user also belongs to, and professor in one,
  // gives shared=2 and manages=1, so {true, true}.
  return {row->int64("shared") > 0, row->int64("manages") > 0};
}

}  // namespace matwise::graduations
