/*
 * Builds and runs the SQL behind class attendance, QR tokens and the attendance figures. Row
 * readers turn result rows into Entry, Token and Person values, by column name or, for tokens, by
 * position. The counting queries share one filter, kCounted, with kPresent added for classes
 * actually attended, and each function appends its parameters in the order their placeholders
 * appear in the composed text. Times travel as strings in the stored UTC form and are compared as
 * text, so bounds must be in that same form.
 */
#include "attendance/store.hpp"

namespace matwise::attendance {
namespace {

// The picture key comes from a subquery and is null when the user has no profile picture; the
// aliases let person_from read these columns for both entries and the ranking.
constexpr const char* kEntryColumns = R"(
  e.id, e.class_id, e.enrollment_status, e.attendance_status, e.marked_via, e.marked_at, e.marked_by,
  u.id AS person_id, u.first_name, u.last_name, u.belt_color,
  (SELECT storage_key FROM uploads WHERE uploads.id = u.profile_picture_id) AS picture_key)";

// The order must match Token's fields, because token_from builds a Token positionally.
constexpr const char* kTokenColumns =
    "id, academy_id, class_id, token, expires_at, deactivated_at, usage_count, last_scan_at";

// The one rule of what the figures count. Parameters: from, to, now.
constexpr const char* kCounted =
    " e.starts_at >= ? AND e.starts_at < ? AND e.starts_at <= ?"
    " AND e.enrollment_status <> 'canceled' AND k.status <> 'canceled'";
// Appended after kCounted to keep only those on the mat; it adds no parameter.
constexpr const char* kPresent = " AND e.attendance_status IN ('attended', 'late')";

// Reads the person_id alias rather than id, because in entry rows id is the enrolment's.
classes::Person person_from(const db::Row& r) {
  classes::Person p;
  p.id = r.int64("person_id");
  p.first_name = r.text("first_name");
  p.last_name = r.text("last_name");
  p.belt_color = r.opt_text("belt_color");
  p.picture_key = r.opt_text("picture_key");
  return p;
}

Entry entry_from(const db::Row& r) {
  Entry e;
  e.id = r.int64("id");
  e.class_id = r.int64("class_id");
  e.enrollment_status = r.text("enrollment_status");
  e.attendance_status = r.opt_text("attendance_status");
  e.marked_via = r.opt_text("marked_via");
  e.marked_at = r.opt_text("marked_at");
  e.marked_by = r.opt_int64("marked_by");
  e.student = person_from(r);
  return e;
}

// Positional, in the order of kTokenColumns.
Token token_from(const db::Row& r) {
  return {r.int64("id"),           r.int64("academy_id"),       r.int64("class_id"),    r.text("token"),
          r.text("expires_at"),    r.opt_text("deactivated_at"), r.int64("usage_count"), r.opt_text("last_scan_at")};
}

// `where` is SQL text appended as is, and values go only through params; when several rows match,
// the first one returned is taken.
std::optional<Token> one_token(db::Connection& c, const std::string& where, const db::Params& params) {
  const auto r = c.query_one(std::string("SELECT ") + kTokenColumns + " FROM qr_attendance_tokens WHERE " + where,
                             params);
  if (!r) return std::nullopt;
  return token_from(*r);
}

// from, to, now: the order of kCounted's three placeholders.
db::Params window_params(const Window& w) { return {w.from, w.to, w.now}; }

// placeholders(3) gives "?, ?, ?"; zero gives an empty string.
std::string placeholders(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
  return s;
}

}  // namespace

// Canceled enrolments are left out; ties on both name keys fall back to the user id, so the order
// is stable.
std::vector<Entry> entries(db::Connection& c, std::int64_t class_id) {
  std::vector<Entry> out;
  for (const auto& r : c.query(std::string("SELECT") + kEntryColumns +
                                   " FROM class_enrollments e JOIN users u ON u.id = e.user_id"
                                   " WHERE e.class_id = ? AND e.enrollment_status <> 'canceled'"
                                   " ORDER BY u.first_name_key, u.last_name_key, u.id",
                               {class_id})) {
    out.push_back(entry_from(r));
  }
  return out;
}

// No status filter, so a canceled enrolment is found too.
std::optional<Entry> find_entry(db::Connection& c, std::int64_t class_id, std::int64_t user_id) {
  const auto r = c.query_one(std::string("SELECT") + kEntryColumns +
                                 " FROM class_enrollments e JOIN users u ON u.id = e.user_id"
                                 " WHERE e.class_id = ? AND e.user_id = ?",
                             {class_id, user_id});
  if (!r) return std::nullopt;
  return entry_from(*r);
}

// The status string is written as given and a canceled enrolment becomes booked again. True when a
// row matched, false when the student has no enrolment in the class.
bool mark(db::Connection& c, std::int64_t class_id, std::int64_t user_id, const std::string& status,
          std::int64_t marked_by, const std::string& now) {
  return c.execute("UPDATE class_enrollments SET attendance_status = ?, marked_by = ?, marked_at = ?,"
                   " marked_via = 'staff', updated_at = ?, enrollment_status = CASE WHEN enrollment_status ="
                   " 'canceled' THEN 'booked' ELSE enrollment_status END WHERE class_id = ? AND user_id = ?",
                   {status, marked_by, now, now, class_id, user_id}) > 0;
}

// The student is recorded as his own marker.
bool check_in(db::Connection& c, std::int64_t class_id, std::int64_t user_id, const std::string& now) {
  // The conditions sit in the UPDATE itself: of two check-ins at once, the
  // second finds the row already present once the first commits.
  return c.execute("UPDATE class_enrollments SET attendance_status = 'attended', marked_by = ?, marked_at = ?,"
                   " marked_via = 'qr', updated_at = ? WHERE class_id = ? AND user_id = ?"
                   " AND enrollment_status <> 'canceled'"
                   " AND (attendance_status IS NULL OR attendance_status NOT IN ('attended', 'late'))",
                   {user_id, now, now, class_id, user_id}) > 0;
}

std::int64_t replace_token(db::Connection& c, const classes::ClassRow& cls, const std::string& token,
                           const std::string& expires_at, std::int64_t created_by, const std::string& now) {
  // Deactivation runs before the insert so the new row is not swept up with the old ones, leaving
  // it the class's only undeactivated token.
  c.execute("UPDATE qr_attendance_tokens SET deactivated_at = ?, updated_at = ?"
            " WHERE class_id = ? AND deactivated_at IS NULL",
            {now, now, cls.id});
  // RETURNING id gives the new row's key in the same statement.
  return c.query_one("INSERT INTO qr_attendance_tokens (academy_id, class_id, token, expires_at, created_by,"
                     " created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id",
                     {cls.academy_id, cls.id, token, expires_at, created_by, now, now})
      ->int64("id");
}

std::optional<Token> active_token(db::Connection& c, std::int64_t class_id, const std::string& now) {
  // expires_at is compared as text against now, so a token expiring exactly at now is no longer
  // active.
  return one_token(c, "class_id = ? AND deactivated_at IS NULL AND expires_at > ?", {class_id, now});
}

std::optional<Token> find_token(db::Connection& c, std::int64_t class_id, std::int64_t token_id) {
  // Scoped by class, so the id of another class's token is not found.
  return one_token(c, "class_id = ? AND id = ?", {class_id, token_id});
}

std::optional<Token> find_token_by_value(db::Connection& c, const std::string& token) {
  // Matches on the token text alone and answers the row whether or not it has expired or been
  // deactivated.
  return one_token(c, "token = ?", {token});
}

void deactivate_token(db::Connection& c, std::int64_t token_id, const std::string& now) {
  // Only a still-active token is touched, so the first deactivation time is kept and repeating the
  // call changes nothing.
  c.execute("UPDATE qr_attendance_tokens SET deactivated_at = ?, updated_at = ? WHERE id = ? AND deactivated_at IS NULL",
            {now, now, token_id});
}

Token count_scan(db::Connection& c, std::int64_t token_id, const std::string& now) {
  // The increment happens in the database, so concurrent scans each add one; RETURNING answers the
  // row as it stands after the update.
  return token_from(*c.query_one(std::string("UPDATE qr_attendance_tokens SET usage_count = usage_count + 1,"
                                             " last_scan_at = ?, updated_at = ? WHERE id = ? RETURNING ") +
                                     kTokenColumns,
                                 {now, now, token_id}));
}

Tally tally(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, const Window& w) {
  auto params = window_params(w);
  // Academy and user go first because their placeholders precede kCounted's from, to and now in
  // the text.
  params.insert(params.begin(), {academy_id, user_id});
  // A CASE without ELSE yields null, which COUNT skips. For rows attended for 60 minutes, late for
  // 45 and absent, this gives attended 2, late 1, absent 1, excused 0 and minutes 105. COALESCE
  // turns the SUM over no rows into 0.
  const auto r = c.query_one(
      std::string("SELECT COUNT(CASE WHEN e.attendance_status IN ('attended', 'late') THEN 1 END) AS attended,"
                  " COUNT(CASE WHEN e.attendance_status = 'late' THEN 1 END) AS late,"
                  " COUNT(CASE WHEN e.attendance_status = 'absent' THEN 1 END) AS absent,"
                  " COUNT(CASE WHEN e.attendance_status = 'excused' THEN 1 END) AS excused,"
                  " COALESCE(SUM(CASE WHEN e.attendance_status IN ('attended', 'late') THEN e.duration_min END), 0)"
                  " AS minutes"
                  " FROM class_enrollments e JOIN classes k ON k.id = e.class_id"
                  " WHERE e.academy_id = ? AND e.user_id = ? AND") +
          kCounted,
      params);
  return {r->int64("attended"), r->int64("late"), r->int64("absent"), r->int64("excused"), r->int64("minutes")};
}

std::optional<std::string> first_attended(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                          const std::string& now) {
  // The widest window leaves only now as a limit, and the earliest start comes first.
  const auto r = c.query_one(std::string("SELECT e.starts_at FROM class_enrollments e JOIN classes k ON k.id = e.class_id"
                                         " WHERE e.academy_id = ? AND e.user_id = ? AND") +
                                 kCounted + kPresent + " ORDER BY e.starts_at LIMIT 1",
                             {academy_id, user_id, std::string("0001-01-01T00:00:00.000Z"),
                              std::string("9999-12-31T23:59:59.999Z"), now});
  if (!r) return std::nullopt;
  return r->text("starts_at");
}

std::map<std::size_t, Bucket> buckets(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                      const std::vector<std::string>& bounds, const std::string& now) {
  std::map<std::size_t, Bucket> out;
  // Fewer than two bounds make no bucket.
  if (bounds.size() < 2) return out;
  // Each row falls in the first bucket whose end lies after it. The bounds
  // are instants of the academy's calendar, so the grouping happens here
  // rather than through an engine's own date functions.
  std::string bucket = "CASE";
  db::Params params;
  // For bounds b0 to b3 this builds WHEN starts_at < b1 THEN 0 WHEN starts_at < b2 THEN 1, and the
  // line below adds ELSE 2. b0 and b3 only limit the rows in the WHERE.
  for (std::size_t i = 1; i + 1 < bounds.size(); ++i) {
    bucket += " WHEN e.starts_at < ? THEN " + std::to_string(i - 1);
    params.emplace_back(bounds[i]);
  }
  // With just two bounds the single bucket is the constant 0 and no CASE parameter is used.
  bucket = bounds.size() == 2 ? std::string("0") : bucket + " ELSE " + std::to_string(bounds.size() - 2) + " END";
  // The CASE parameters come first because the CASE precedes the WHERE in the text.
  params.insert(params.end(), {academy_id, user_id, bounds.front(), bounds.back(), now});
  for (const auto& r : c.query("SELECT " + bucket +
                                   " AS bucket, COUNT(*) AS n, SUM(e.duration_min) AS minutes"
                                   " FROM class_enrollments e JOIN classes k ON k.id = e.class_id"
                                   " WHERE e.academy_id = ? AND e.user_id = ? AND" +
                                   kCounted + kPresent + " GROUP BY 1",
                               params)) {
    // GROUP BY 1 groups on the bucket expression, so each key lies between 0 and the number of
    // buckets minus one.
    out[static_cast<std::size_t>(r.int64("bucket"))] = {r.int64("n"), r.int64("minutes")};
  }
  return out;
}

std::vector<Ranked> ranking(db::Connection& c, std::int64_t academy_id, const Window& w, const RankingFilter& f,
                            std::int64_t limit) {
  // Parameters run academy, then the window, then each filter in the order its clause is appended,
  // with the limit last.
  db::Params params{academy_id};
  params.insert(params.end(), {w.from, w.to, w.now});
  std::string filters;
  // Birth years bound the birthday as text, from the first day of the from-year to the last day of
  // the to-year.
  if (f.birth_year_from) {
    filters += " AND u.birthday >= ?";
    params.emplace_back(std::to_string(*f.birth_year_from) + "-01-01");
  }
  if (f.birth_year_to) {
    filters += " AND u.birthday <= ?";
    params.emplace_back(std::to_string(*f.birth_year_to) + "-12-31");
  }
  // managed true keeps owner-managed members and false validated ones; unset keeps both.
  if (f.managed) filters += *f.managed ? " AND m.status = 'owner_managed'" : " AND m.status = 'validated'";
  if (f.gender) {
    filters += " AND u.gender = ?";
    params.emplace_back(*f.gender);
  }
  if (f.belt_color) {
    filters += " AND u.belt_color = ?";
    params.emplace_back(*f.belt_color);
  }
  params.emplace_back(limit);
  std::vector<Ranked> out;
  // The membership join keeps members only, and counting joined rows means only people with an
  // attended class appear. Ties sort by name keys, then id.
  for (const auto& r : c.query(
           std::string("SELECT u.id AS person_id, u.first_name, u.last_name, u.belt_color,"
                       " (SELECT storage_key FROM uploads WHERE uploads.id = u.profile_picture_id) AS picture_key,"
                       " COUNT(*) AS n"
                       " FROM class_enrollments e JOIN classes k ON k.id = e.class_id"
                       " JOIN academy_memberships m ON m.academy_id = e.academy_id AND m.user_id = e.user_id"
                       " AND m.status IN ('validated', 'owner_managed')"
                       " JOIN users u ON u.id = e.user_id"
                       " WHERE e.academy_id = ? AND") +
               kCounted + kPresent + filters +
               " GROUP BY u.id, u.first_name, u.last_name, u.first_name_key, u.last_name_key, u.belt_color,"
               " u.profile_picture_id ORDER BY n DESC, u.first_name_key, u.last_name_key, u.id LIMIT ?",
           params)) {
    out.push_back({person_from(r), r.int64("n")});
  }
  return out;
}

std::map<std::int64_t, std::int64_t> attended_counts(db::Connection& c, std::int64_t academy_id,
                                                     const std::vector<std::int64_t>& user_ids, const Window& w) {
  std::map<std::int64_t, std::int64_t> out;
  // An empty list would make an empty IN clause, so the function returns before querying.
  if (user_ids.empty()) return out;
  db::Params ids(user_ids.begin(), user_ids.end());
  // The IN list's closing parenthesis travels with the placeholders.
  const auto in = placeholders(ids.size()) + ")";
  db::Params members{academy_id};
  members.insert(members.end(), ids.begin(), ids.end());
  for (const auto& r : c.query("SELECT user_id FROM academy_memberships WHERE academy_id = ?"
                               " AND status IN ('validated', 'owner_managed') AND user_id IN (" +
                                   in,
                               members)) {
    // Every listed member starts at zero; non-members never enter the map.
    out[r.int64("user_id")] = 0;
  }
  // With no members among the ids, the count query is skipped.
  if (out.empty()) return out;
  // Academy and ids are reused in the order of the second query's placeholders, then the window.
  auto params = members;
  params.insert(params.end(), {w.from, w.to, w.now});
  for (const auto& r : c.query("SELECT e.user_id, COUNT(*) AS n FROM class_enrollments e JOIN classes k ON k.id ="
                               " e.class_id WHERE e.academy_id = ? AND e.user_id IN (" +
                                   in + " AND" + kCounted + kPresent + " GROUP BY e.user_id",
                               params)) {
    // The counting query does not check membership, so counts of non-members are dropped here.
    if (out.count(r.int64("user_id"))) out[r.int64("user_id")] = r.int64("n");
  }
  return out;
}

}  // namespace matwise::attendance
