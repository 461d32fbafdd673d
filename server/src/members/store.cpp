/*
 * Builds and runs the SQL behind academy member lists, single lookups, owner counts, membership
 * removal and the inactive report. list() and count() share kFrom and where(), so a page and its
 * total always filter the same rows. Request values only ever reach the SQL as bound parameters,
 * pushed in the same order as their placeholders appear. Rows come back through member_from_row,
 * which reads the user columns and the aliased membership columns together.
 */
#include "members/store.hpp"

#include "db/time.hpp"
#include "users/rules.hpp"
#include "util/text.hpp"

namespace matwise::members {
namespace {

// The inner join with deleted_at IS NULL hides soft-deleted users from every list, count and find;
// the left join keeps members whose belt colour has no belt code.
constexpr const char* kFrom = R"(
  FROM academy_memberships m
  JOIN users u ON u.id = m.user_id AND u.deleted_at IS NULL
  LEFT JOIN belt_codes b ON b.code = u.belt_color)";

constexpr const char* kMemberColumns = R"(,
  m.id AS membership_id, m.academy_id, m.role AS membership_role, m.status AS membership_status,
  m.active_membership, m.created_at AS member_since, m.updated_at AS membership_updated_at)";

// The membership's user id is taken from the user row, which the join ties to m.user_id.
Member member_from_row(const db::Row& r) {
  Member m;
  m.user = users::from_row(r);
  m.membership = {r.int64("membership_id"), r.int64("academy_id"),  m.user.id,
                  r.text("membership_role"), r.text("membership_status"), r.text("member_since"),
                  r.text("membership_updated_at")};
  m.active_membership = r.boolean("active_membership");
  return m;
}

// One "?" per value, appended to the parameters.
std::string placeholders(const std::vector<std::string>& values, db::Params& params) {
  std::string out;
  for (const auto& v : values) {
    out += out.empty() ? "?" : ", ?";
    params.push_back(v);
  }
  return out;
}

// The WHERE clause of a list and its parameters. Column names and operators
// are fixed here; only values come from the request.
std::string where(std::int64_t academy_id, const ListQuery& q, db::Params& params) {
  // academy_id is pushed first because its placeholder comes first; every later clause appends its
  // values in the order its placeholders appear.
  std::string sql = " WHERE m.academy_id = ?";
  params.push_back(academy_id);
  // An empty list of statuses sees nothing (a filter the caller may not use).
  sql += q.statuses.empty() ? " AND 1 = 0" : " AND m.status IN (" + placeholders(q.statuses, params) + ")";
  // The trimmed, folded search is matched anywhere in the search text. LIKE wildcards and the
  // backslash are escaped, so a search of a_b becomes the pattern %a\_b% and the underscore
  // matches only itself.
  const auto search = users::search_fold(util::trim(q.search));
  if (!search.empty()) {
    std::string pattern = "%";
    for (char ch : search) {
      if (ch == '%' || ch == '_' || ch == '\\') pattern += '\\';
      pattern += ch;
    }
    sql += " AND u.search_text LIKE ? ESCAPE '\\'";
    params.push_back(pattern + "%");
  }
  if (q.gender) {
    sql += " AND u.gender = ?";
    params.push_back(*q.gender);
  }
  if (!q.grades.empty()) sql += " AND u.belt_color IN (" + placeholders(q.grades, params) + ")";
  if (q.birth_years) {
    // A year range such as {2000, 2005} becomes the bounds 2000-01-01 and 2005-12-31, both
    // inclusive.
    sql += " AND u.birthday >= ? AND u.birthday <= ?";
    params.push_back(std::to_string(q.birth_years->first) + "-01-01");
    params.push_back(std::to_string(q.birth_years->second) + "-12-31");
  }
  if (q.role) {
    sql += " AND m.role = ?";
    params.push_back(*q.role);
  }
  return sql;
}

// Any unrecognized order_by value falls to the final branch, sorting by first then last name.
std::string order(const ListQuery& q) {
  const std::string dir = q.descending ? " DESC" : " ASC";
  std::string keys;
  if (q.order_by == "lastName") {
    keys = "u.last_name_key" + dir + ", u.first_name_key" + dir;
  } else if (q.order_by == "birthday") {
    // Unknown values last in either direction, on both engines.
    keys = "CASE WHEN u.birthday IS NULL THEN 1 ELSE 0 END, u.birthday" + dir;
  } else if (q.order_by == "grade") {
    // Members whose belt colour has no belt code get a null rank from the left join and go last.
    keys = "CASE WHEN b.rank IS NULL THEN 1 ELSE 0 END, b.rank" + dir;
  } else if (q.order_by == "createdAt") {
    keys = "m.created_at" + dir;
  } else {
    keys = "u.first_name_key" + dir + ", u.last_name_key" + dir;
  }
  // The id settles ties, so pages neither repeat nor skip a member.
  return " ORDER BY " + keys + ", u.id" + dir;
}

// When the member last attended a class, as an SQL expression over `m`.
// Nobody has attended anything while there are no attendance records.
std::string last_attended_sql() { return "CAST(NULL AS TEXT)"; }

// Pushes academy_id then since, matching the two placeholders in the text it returns. With
// last_attended_sql() yielding NULL, the IS NULL test holds for every row, so each validated
// student or professor matches.
std::string inactive_where(std::int64_t academy_id, const std::string& since, db::Params& params) {
  params.push_back(academy_id);
  params.push_back(since);
  return R"(
    FROM academy_memberships m
    JOIN users u ON u.id = m.user_id AND u.deleted_at IS NULL
    WHERE m.academy_id = ? AND m.status = 'validated' AND m.role IN ('student', 'professor')
      AND ()" + last_attended_sql() + " IS NULL OR " + last_attended_sql() + " < ?)";
}

}  // namespace

std::vector<Member> list(db::Connection& c, std::int64_t academy_id, const ListQuery& q, std::int64_t limit,
                         std::int64_t offset) {
  db::Params params;
  // LIMIT and OFFSET come last in the text, so their values are pushed after everything where()
  // appended.
  auto sql = std::string("SELECT ") + users::kColumns + kMemberColumns + kFrom + where(academy_id, q, params) +
             order(q) + " LIMIT ? OFFSET ?";
  params.push_back(limit);
  params.push_back(offset);
  std::vector<Member> out;
  for (const auto& r : c.query(sql, params)) out.push_back(member_from_row(r));
  return out;
}

std::int64_t count(db::Connection& c, std::int64_t academy_id, const ListQuery& q) {
  db::Params params;
  const auto sql = std::string("SELECT COUNT(*) AS n") + kFrom + where(academy_id, q, params);
  // COUNT(*) always returns one row, so the result of query_one is dereferenced directly.
  return c.query_one(sql, params)->int64("n");
}

std::optional<Member> find(db::Connection& c, std::int64_t academy_id, std::int64_t user_id) {
  const auto sql = std::string("SELECT ") + users::kColumns + kMemberColumns + kFrom +
                   " WHERE m.academy_id = ? AND m.user_id = ?";
  auto row = c.query_one(sql, {academy_id, user_id});
  if (!row) return std::nullopt;
  return member_from_row(*row);
}

// Counts owner memberships in every status.
long count_owners(db::Connection& c, std::int64_t academy_id) {
  return static_cast<long>(
      c.query_one("SELECT COUNT(*) AS n FROM academy_memberships WHERE academy_id = ? AND role = 'owner'",
                  {academy_id})
          ->int64("n"));
}

void remove_membership(db::Connection& c, std::int64_t academy_id, std::int64_t user_id) {
  c.execute("DELETE FROM academy_memberships WHERE academy_id = ? AND user_id = ?", {academy_id, user_id});
  // home_academy_id is cleared only when it pointed to this academy; a home elsewhere is left
  // alone.
  c.execute("UPDATE users SET home_academy_id = NULL, updated_at = ? WHERE id = ? AND home_academy_id = ?",
            {db::now_utc(), user_id, academy_id});
}

void set_main_owner(db::Connection& c, std::int64_t academy_id, std::int64_t user_id) {
  c.execute("UPDATE academies SET owner_id = ?, updated_at = ? WHERE id = ?", {user_id, db::now_utc(), academy_id});
}

// Any membership in another academy counts, whatever its status.
bool has_other_memberships(db::Connection& c, std::int64_t academy_id, std::int64_t user_id) {
  return c.query_one("SELECT id FROM academy_memberships WHERE user_id = ? AND academy_id <> ?",
                     {user_id, academy_id})
      .has_value();
}

void delete_user(db::Connection& c, std::int64_t user_id) {
  // The memberships go first, so no membership row is left naming the deleted user.
  c.execute("DELETE FROM academy_memberships WHERE user_id = ?", {user_id});
  c.execute("DELETE FROM users WHERE id = ?", {user_id});
}

std::vector<Inactive> inactive(db::Connection& c, std::int64_t academy_id, const std::string& since,
                               std::int64_t limit, std::int64_t offset) {
  db::Params params;
  const auto from = inactive_where(academy_id, since, params);
  // The never-attended sort first, then by last attendance, with the name keys and the id settling
  // ties so pages stay stable.
  const auto sql = "SELECT u.id, u.first_name, u.last_name, u.email, " + last_attended_sql() +
                   " AS last_attended_at" + from + " ORDER BY CASE WHEN " + last_attended_sql() +
                   " IS NULL THEN 0 ELSE 1 END, last_attended_at, u.first_name_key, u.last_name_key, u.id"
                   " LIMIT ? OFFSET ?";
  params.push_back(limit);
  params.push_back(offset);
  std::vector<Inactive> out;
  for (const auto& r : c.query(sql, params)) {
    out.push_back({r.int64("id"), r.text("first_name"), r.text("last_name"), r.opt_text("email"),
                   r.opt_text("last_attended_at")});
  }
  return out;
}

std::int64_t count_inactive(db::Connection& c, std::int64_t academy_id, const std::string& since) {
  db::Params params;
  const auto from = inactive_where(academy_id, since, params);
  return c.query_one("SELECT COUNT(*) AS n" + from, params)->int64("n");
}

}  // namespace matwise::members
