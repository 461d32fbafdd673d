/*
 * Reads and writes recurrence rules, their assistants and their auto-enrolled members through SQL
 * on a db::Connection. Rule queries share one column list that rule_from turns into a RuleRow, and
 * person queries share kPersonColumns and person_from, so each person list carries the same
 * fields. The batch lookups build an IN list with one placeholder per id and return maps keyed by
 * id. remove, upcoming_classes and cancel_auto_enrolments split started from not-started sessions
 * by comparing stored time text with the caller's `now`, so `now` must be in the same stored UTC
 * form.
 */
#include "recurrence/store.hpp"

#include "db/time.hpp"

namespace matwise::recurrence {
namespace {

// Shared by find and list. The leading newline keeps "SELECT" + kColumns valid SQL, and every name
// here must match a column that rule_from reads.
constexpr const char* kColumns = R"(
  id, academy_id, title, description, frequency, repeat_interval, start_date, by_day, duration_min, until_day,
  occurrence_count, max_capacity, professor_id, address_id, sport_id, required_materials, difficulty,
  need_subscription, created_at, updated_at)";

// Any query using these columns must alias users as u. picture_key comes back NULL when the user
// has no profile picture, because the subquery then finds no row.
constexpr const char* kPersonColumns = R"(
  u.id AS person_id, u.first_name, u.last_name, u.belt_color,
  (SELECT storage_key FROM uploads WHERE uploads.id = u.profile_picture_id) AS picture_key)";

// A session has started once its event start is before now.
constexpr const char* kNotStarted = "COALESCE(actual_date, original_date) > ?";

// NULL columns become empty optionals through the opt_ readers. repeat_interval and duration_min
// are read as 64-bit values and narrowed to int.
RuleRow rule_from(const db::Row& r) {
  RuleRow x;
  x.id = r.int64("id");
  x.academy_id = r.int64("academy_id");
  x.title = r.text("title");
  x.description = r.text("description");
  x.frequency = r.text("frequency");
  x.interval = static_cast<int>(r.int64("repeat_interval"));
  x.start_date = r.text("start_date");
  x.by_day = r.text("by_day");
  x.duration_min = static_cast<int>(r.int64("duration_min"));
  x.until_day = r.opt_text("until_day");
  x.count = r.opt_int64("occurrence_count");
  x.max_capacity = r.opt_int64("max_capacity");
  x.professor_id = r.opt_int64("professor_id");
  x.address_id = r.opt_int64("address_id");
  x.sport_id = r.opt_int64("sport_id");
  x.required_materials = r.text("required_materials");
  x.difficulty = r.opt_text("difficulty");
  x.need_subscription = r.boolean("need_subscription");
  x.created_at = r.text("created_at");
  x.updated_at = r.text("updated_at");
  return x;
}

// Reads the person_id alias rather than a bare id, so a query that also selects its own id column
// (such as a.rule_id) does not clash with it.
classes::Person person_from(const db::Row& r) {
  classes::Person p;
  p.id = r.int64("person_id");
  p.first_name = r.text("first_name");
  p.last_name = r.text("last_name");
  p.belt_color = r.opt_text("belt_color");
  p.picture_key = r.opt_text("picture_key");
  return p;
}

// Builds the comma-joined parameter list for an IN clause. For example, n = 3 gives "?, ?, ?" and
// n = 0 gives an empty string, so callers return early on an empty id list before using it.
std::string placeholders(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
  return s;
}

}  // namespace

// Matching on academy_id as well as id means a rule of another academy returns nullopt, exactly
// like an id that does not exist.
std::optional<RuleRow> find(db::Connection& c, std::int64_t academy_id, std::int64_t id) {
  const auto row = c.query_one(std::string("SELECT") + kColumns + " FROM recurrence_rules WHERE academy_id = ? AND id = ?",
                               {academy_id, id});
  if (!row) return std::nullopt;
  return rule_from(*row);
}

// Rules come back in start_date text order, and id breaks ties so the order is stable between
// calls.
std::vector<RuleRow> list(db::Connection& c, std::int64_t academy_id) {
  std::vector<RuleRow> out;
  for (const auto& r : c.query(std::string("SELECT") + kColumns +
                                   " FROM recurrence_rules WHERE academy_id = ? ORDER BY start_date, id",
                               {academy_id})) {
    out.push_back(rule_from(r));
  }
  return out;
}

// x.id is ignored, and the new id is taken from RETURNING. created_at and updated_at both get the
// same `now`. The parameter order must follow the column list one for one.
std::int64_t insert(db::Connection& c, const RuleRow& x) {
  const auto now = db::now_utc();
  return c.query_one(
              "INSERT INTO recurrence_rules (academy_id, title, description, frequency, repeat_interval, start_date,"
              " by_day, duration_min, until_day, occurrence_count, max_capacity, professor_id, address_id, sport_id,"
              " required_materials, difficulty, need_subscription, created_at, updated_at)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
              {x.academy_id, x.title, x.description, x.frequency, x.interval, x.start_date, x.by_day, x.duration_min,
               x.until_day, x.count, x.max_capacity, x.professor_id, x.address_id, x.sport_id, x.required_materials,
               x.difficulty, x.need_subscription, now, now})
      ->int64("id");
}

// academy_id and id appear only in the WHERE clause, so they are never changed, and created_at is
// left as it was. A rule of another academy matches no row, and nothing is written.
void update(db::Connection& c, const RuleRow& x) {
  c.execute(
      "UPDATE recurrence_rules SET title = ?, description = ?, frequency = ?, repeat_interval = ?, start_date = ?,"
      " by_day = ?, duration_min = ?, until_day = ?, occurrence_count = ?, max_capacity = ?, professor_id = ?,"
      " address_id = ?, sport_id = ?, required_materials = ?, difficulty = ?, need_subscription = ?, updated_at = ?"
      " WHERE academy_id = ? AND id = ?",
      {x.title, x.description, x.frequency, x.interval, x.start_date, x.by_day, x.duration_min, x.until_day, x.count,
       x.max_capacity, x.professor_id, x.address_id, x.sport_id, x.required_materials, x.difficulty,
       x.need_subscription, db::now_utc(), x.academy_id, x.id});
}

// The order of the three steps matters. Sessions that have not started are deleted first, while
// they still carry the rule id. Then the started ones are detached, then the rule itself is
// deleted. If the first two steps were swapped, the future sessions would be detached as well and
// would survive. Because COALESCE prefers actual_date, a session moved earlier to before `now`
// counts as started, even if its original_date is still ahead.
void remove(db::Connection& c, const RuleRow& x, const std::string& now) {
  c.execute(std::string("DELETE FROM classes WHERE recurrence_rule_id = ? AND ") + kNotStarted, {x.id, now});
  c.execute("UPDATE classes SET recurrence_rule_id = NULL, occurrence_day = NULL, updated_at = ?"
            " WHERE recurrence_rule_id = ?",
            {now, x.id});
  c.execute("DELETE FROM recurrence_rules WHERE academy_id = ? AND id = ?", {x.academy_id, x.id});
}

// Duplicate ids collapse to one entry, and ids with no users row are simply absent from the map.
// Callers must therefore look up each id rather than assume it is present.
std::map<std::int64_t, classes::Person> people(db::Connection& c, const std::vector<std::int64_t>& user_ids) {
  std::map<std::int64_t, classes::Person> out;
  if (user_ids.empty()) return out;
  const db::Params ids(user_ids.begin(), user_ids.end());
  for (const auto& r : c.query(std::string("SELECT") + kPersonColumns + " FROM users u WHERE u.id IN (" +
                                   placeholders(ids.size()) + ")",
                               ids)) {
    auto p = person_from(r);
    out[p.id] = p;
  }
  return out;
}

// A rule with no assistants gets no key at all, not an empty vector. Each rule's list is ordered
// by the name sort keys, with user id breaking ties.
std::map<std::int64_t, std::vector<classes::Person>> assistants(db::Connection& c,
                                                                const std::vector<std::int64_t>& rule_ids) {
  std::map<std::int64_t, std::vector<classes::Person>> out;
  if (rule_ids.empty()) return out;
  const db::Params ids(rule_ids.begin(), rule_ids.end());
  for (const auto& r : c.query(std::string("SELECT a.rule_id,") + kPersonColumns +
                                   " FROM recurrence_rule_assistants a JOIN users u ON u.id = a.user_id"
                                   " WHERE a.rule_id IN (" +
                                   placeholders(ids.size()) + ") ORDER BY u.first_name_key, u.last_name_key, u.id",
                               ids)) {
    out[r.int64("rule_id")].push_back(person_from(r));
  }
  return out;
}

std::vector<std::int64_t> assistant_ids(db::Connection& c, std::int64_t rule_id) {
  std::vector<std::int64_t> out;
  for (const auto& r : c.query("SELECT user_id FROM recurrence_rule_assistants WHERE rule_id = ? ORDER BY user_id",
                               {rule_id})) {
    out.push_back(r.int64("user_id"));
  }
  return out;
}

// Replaces the whole set: every existing row for the rule is deleted, then one row is inserted per
// id. An empty list therefore clears the rule's assistants. All inserted rows share one `now`.
void set_assistants(db::Connection& c, const RuleRow& x, const std::vector<std::int64_t>& user_ids) {
  c.execute("DELETE FROM recurrence_rule_assistants WHERE rule_id = ?", {x.id});
  const auto now = db::now_utc();
  for (const auto id : user_ids) {
    c.execute("INSERT INTO recurrence_rule_assistants (academy_id, rule_id, user_id, created_at) VALUES (?, ?, ?, ?)",
              {x.academy_id, x.id, id, now});
  }
}

// The LEFT JOIN keeps people who have no membership row in the academy. Such a person is reported
// with role "student" and an empty status. Unlike auto_enrolled_ids, this list also includes
// blocked or departed members.
std::vector<Enrolled> auto_enrolled(db::Connection& c, const RuleRow& x) {
  std::vector<Enrolled> out;
  for (const auto& r : c.query(std::string("SELECT m.role, m.status,") + kPersonColumns +
                                   " FROM rule_auto_enrollments a JOIN users u ON u.id = a.user_id"
                                   " LEFT JOIN academy_memberships m ON m.academy_id = a.academy_id"
                                   " AND m.user_id = a.user_id WHERE a.rule_id = ?"
                                   " ORDER BY u.first_name_key, u.last_name_key, u.id",
                               {x.id})) {
    out.push_back({person_from(r), r.opt_text("role").value_or("student"), r.opt_text("status").value_or("")});
  }
  return out;
}

// The inner join plus the status filter drop anyone whose membership row is missing or not in an
// accepted status. Ordering by created_at, then user_id for ties, gives the order in which members
// were added.
std::vector<std::int64_t> auto_enrolled_ids(db::Connection& c, std::int64_t rule_id) {
  std::vector<std::int64_t> out;
  // A member blocked or gone since he was added is not enrolled any more.
  for (const auto& r : c.query("SELECT a.user_id FROM rule_auto_enrollments a JOIN academy_memberships m"
                               " ON m.academy_id = a.academy_id AND m.user_id = a.user_id"
                               " WHERE a.rule_id = ? AND m.status IN ('validated', 'owner_managed')"
                               " ORDER BY a.created_at, a.user_id",
                               {rule_id})) {
    out.push_back(r.int64("user_id"));
  }
  return out;
}

// When the member is already enrolled, ON CONFLICT turns the insert into a no-op. The first
// created_at is kept, so the member keeps their place in the added-order list.
void add_auto_enrolled(db::Connection& c, const RuleRow& x, std::int64_t user_id) {
  c.execute("INSERT INTO rule_auto_enrollments (academy_id, rule_id, user_id, created_at) VALUES (?, ?, ?, ?)"
            " ON CONFLICT (rule_id, user_id) DO NOTHING",
            {x.academy_id, x.id, user_id, db::now_utc()});
}

// Removing a member who is not enrolled deletes nothing and raises no error.
void remove_auto_enrolled(db::Connection& c, std::int64_t rule_id, std::int64_t user_id) {
  c.execute("DELETE FROM rule_auto_enrollments WHERE rule_id = ? AND user_id = ?", {rule_id, user_id});
}

// Filters in memory by comparing event_start text with `now`. The strict greater-than means a
// session starting exactly at `now` counts as started, which matches kNotStarted.
std::vector<classes::ClassRow> upcoming_classes(db::Connection& c, std::int64_t rule_id, const std::string& now) {
  std::vector<classes::ClassRow> out;
  for (const auto& k : classes::list_rule(c, rule_id)) {
    if (k.event_start() > now) out.push_back(k);
  }
  return out;
}

// Only rows with source 'auto' are touched, so manual enrolments in the same sessions stay. Rows
// that are already canceled keep their earlier updated_at. The cutoff uses each enrolment's own
// starts_at, not the class row's date.
void cancel_auto_enrolments(db::Connection& c, std::int64_t rule_id, std::int64_t user_id, const std::string& now) {
  c.execute("UPDATE class_enrollments SET enrollment_status = 'canceled', updated_at = ?"
            " WHERE user_id = ? AND source = 'auto' AND enrollment_status <> 'canceled' AND starts_at > ?"
            " AND class_id IN (SELECT id FROM classes WHERE recurrence_rule_id = ?)",
            {now, user_id, now, rule_id});
}

}  // namespace matwise::recurrence
