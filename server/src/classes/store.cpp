/*
 * Reads and writes classes and their children (assistants, enrolments, notes, videos) through SQL
 * on a db::Connection. Every SELECT of a class uses kColumns and is turned into a ClassRow by
 * class_from, and every person column set uses kPersonColumns and person_from, so the column names
 * in those lists and the mappers must stay in step. details() gathers the children of many classes
 * in one query per kind, keyed by class id. enroll() locks the class row before counting places,
 * so the capacity check holds even when enrolments run at the same time. update() copies a class's
 * start and duration onto its enrolments so that filters on those rows match the class.
 */
#include "classes/store.hpp"

#include <set>

#include "db/time.hpp"

namespace matwise::classes {
namespace {

// Column list behind every ClassRow query. The raw string opens with a newline, so "SELECT" +
// kColumns joins into valid SQL without an explicit space. Any column added here must also be read
// in class_from.
constexpr const char* kColumns = R"(
  k.id, k.academy_id, k.recurrence_rule_id, k.title, k.description, k.status, k.original_date, k.actual_date,
  k.duration_min, k.professor_id, k.address_id, k.max_capacity, k.required_materials, k.difficulty, k.sport_id,
  k.need_subscription, k.cancel_reason)";

// The user id is aliased person_id so it can sit beside e.class_id or a.class_id in joins without
// a name clash. picture_key is a scalar subquery, so it comes back NULL when the user has no
// matching upload row.
constexpr const char* kPersonColumns = R"(
  u.id AS person_id, u.first_name, u.last_name, u.email, u.belt_color, u.condition, u.condition_description,
  (SELECT storage_key FROM uploads WHERE uploads.id = u.profile_picture_id) AS picture_key)";

// The event start falls in [from, to): unmoved classes by their scheduled
// date, moved ones by their new date, so each side can use its own index.
constexpr const char* kInPeriod =
    "((k.actual_date IS NULL AND k.original_date >= ? AND k.original_date < ?)"
    " OR (k.actual_date >= ? AND k.actual_date < ?))";

// Classes with at least one rating of their materials.
constexpr const char* kRated = " AND EXISTS (SELECT 1 FROM material_ratings r WHERE r.class_id = k.id)";

// Maps one row by column name, so it works on any result whose select list includes kColumns,
// whatever extra columns come with it. Nullable columns are read through the opt_ accessors into
// the optional fields, and duration_min is narrowed from int64 to int.
ClassRow class_from(const db::Row& r) {
  ClassRow k;
  k.id = r.int64("id");
  k.academy_id = r.int64("academy_id");
  k.recurrence_rule_id = r.opt_int64("recurrence_rule_id");
  k.title = r.text("title");
  k.description = r.text("description");
  k.status = r.text("status");
  k.original_date = r.text("original_date");
  k.actual_date = r.opt_text("actual_date");
  k.duration_min = static_cast<int>(r.int64("duration_min"));
  k.professor_id = r.opt_int64("professor_id");
  k.address_id = r.opt_int64("address_id");
  k.max_capacity = r.opt_int64("max_capacity");
  k.required_materials = r.text("required_materials");
  k.difficulty = r.opt_text("difficulty");
  k.sport_id = r.opt_int64("sport_id");
  k.need_subscription = r.boolean("need_subscription");
  k.cancel_reason = r.opt_text("cancel_reason");
  return k;
}

// Reads the id from person_id rather than id, so it only works on rows selected with
// kPersonColumns.
Person person_from(const db::Row& r) {
  Person p;
  p.id = r.int64("person_id");
  p.first_name = r.text("first_name");
  p.last_name = r.text("last_name");
  p.email = r.opt_text("email");
  p.belt_color = r.opt_text("belt_color");
  p.condition = r.opt_text("condition");
  p.condition_description = r.opt_text("condition_description");
  p.picture_key = r.opt_text("picture_key");
  return p;
}

// Builds the inside of an IN list. For n = 3 it gives "?, ?, ?", and for n = 0 it gives an empty
// string, which would make "IN ()". That is why callers skip the query when they have no ids.
std::string placeholders(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
  return s;
}

// Four values because kInPeriod binds from and to twice: once for the unmoved branch and once for
// the moved one, in that order.
db::Params period_params(const Period& p) { return {p.from, p.to, p.from, p.to}; }

// Appends parameters in the same order as the placeholders it writes. The caller must already have
// pushed academy_id and user_id for the first two. Dates are filtered on e.starts_at, which enroll
// and update copy from the class's event start. Status is compared with the wire status: with no
// attendance and enrollment 'booked', COALESCE gives 'booked'.
std::string user_where(const UserFilter& f, db::Params& params) {
  std::string where = " WHERE e.academy_id = ? AND e.user_id = ? AND e.starts_at >= ? AND e.starts_at < ?";
  params.emplace_back(f.period.from);
  params.emplace_back(f.period.to);
  if (f.status) {
    where += " AND COALESCE(e.attendance_status, e.enrollment_status) = ?";
    params.emplace_back(*f.status);
  }
  // A literal comparison, so unlike the other filters it adds no parameter. It drops rows whose
  // wire status is 'booked', including unmarked bookings.
  if (f.exclude_booked) where += " AND COALESCE(e.attendance_status, e.enrollment_status) <> 'booked'";
  if (f.sport_id) {
    where += " AND k.sport_id = ?";
    params.emplace_back(*f.sport_id);
  }
  return where;
}

}  // namespace

// Returns nullopt when no class has that id. Nothing here checks the academy, so the caller must
// do that.
std::optional<ClassRow> find(db::Connection& c, std::int64_t id) {
  const auto row = c.query_one(std::string("SELECT") + kColumns + " FROM classes k WHERE k.id = ?", {id});
  if (!row) return std::nullopt;
  return class_from(*row);
}

// Runs at most six queries here whatever the number of classes, plus one addresses::find per
// distinct address and the materials lookup. Every query reuses the same IN list and the same ids
// parameters.
std::map<std::int64_t, Details> details(db::Connection& c, const std::vector<ClassRow>& classes) {
  std::map<std::int64_t, Details> out;
  if (classes.empty()) return out;
  db::Params ids;
  std::set<std::int64_t> professor_ids;
  for (const auto& k : classes) {
    // Creates an empty Details for each class up front, so the map has an entry for every given id
    // even when a class has no children at all.
    out[k.id];
    ids.emplace_back(k.id);
    // The set removes duplicates, so a professor who teaches several of the classes is fetched and
    // bound only once.
    if (k.professor_id) professor_ids.insert(*k.professor_id);
  }
  const auto in = "(" + placeholders(ids.size()) + ")";
  // Skipped when no class has a professor, because an empty IN list is not valid SQL.
  if (!professor_ids.empty()) {
    db::Params pids(professor_ids.begin(), professor_ids.end());
    std::map<std::int64_t, Person> professors;
    for (const auto& r : c.query(std::string("SELECT") + kPersonColumns + " FROM users u WHERE u.id IN (" +
                                     placeholders(pids.size()) + ")",
                                 pids)) {
      auto p = person_from(r);
      professors[p.id] = p;
    }
    for (const auto& k : classes) {
      // The count check stops operator[] from inserting a default Person when a professor id has
      // no user row; such a class simply keeps professor empty.
      if (k.professor_id && professors.count(*k.professor_id)) out[k.id].professor = professors[*k.professor_id];
    }
  }
  for (const auto& r : c.query(std::string("SELECT a.class_id,") + kPersonColumns +
                                   " FROM class_assistants a JOIN users u ON u.id = a.user_id WHERE a.class_id IN " +
                                   in + " ORDER BY u.first_name_key, u.last_name_key, u.id",
                               ids)) {
    // Rows arrive sorted by the name keys with id as tie-breaker, and push_back keeps that order
    // within each class.
    out[r.int64("class_id")].assistants.push_back(person_from(r));
  }
  for (const auto& r : c.query(std::string("SELECT e.class_id, e.enrollment_status, e.attendance_status,") +
                                   kPersonColumns +
                                   " FROM class_enrollments e JOIN users u ON u.id = e.user_id WHERE e.class_id IN " +
                                   in + " ORDER BY u.first_name_key, u.last_name_key, u.id",
                               ids)) {
    Enrollment e;
    e.class_id = r.int64("class_id");
    e.enrollment_status = r.text("enrollment_status");
    e.attendance_status = r.opt_text("attendance_status");
    e.person = person_from(r);
    out[e.class_id].enrollments.push_back(std::move(e));
  }
  // An inner join on the author, so a note whose created_by has no user row is not returned. Notes
  // come out per class in id order.
  for (const auto& r : c.query("SELECT n.id, n.class_id, n.notes, n.created_by, n.updated_by, u.first_name, u.last_name"
                               " FROM class_notes n JOIN users u ON u.id = n.created_by WHERE n.class_id IN " +
                                   in + " ORDER BY n.id",
                               ids)) {
    out[r.int64("class_id")].notes.push_back({r.int64("id"), r.int64("class_id"), r.text("notes"),
                                              r.int64("created_by"), r.int64("updated_by"), r.text("first_name"),
                                              r.text("last_name")});
  }
  // Videos are ordered by their stored position, with id breaking ties.
  for (const auto& r : c.query("SELECT id, class_id, title, url FROM class_videos WHERE class_id IN " + in +
                                   " ORDER BY position, id",
                               ids)) {
    out[r.int64("class_id")].videos.push_back({r.int64("id"), r.int64("class_id"), r.text("title"), r.text("url")});
  }
  // Caches each address id's lookup, empty results included, so a shared address is fetched once.
  // The fetch uses the academy_id of the first class that refers to it.
  std::map<std::int64_t, std::optional<addresses::Address>> places;
  for (const auto& k : classes) {
    if (!k.address_id) continue;
    if (!places.count(*k.address_id)) places[*k.address_id] = addresses::find(c, k.academy_id, *k.address_id);
    out[k.id].address = places[*k.address_id];
  }
  // materials::for_classes takes plain ids, not db::Params, so the ids are collected again.
  std::vector<std::int64_t> class_ids;
  for (const auto& k : classes) class_ids.push_back(k.id);
  for (auto& [id, teaching] : materials::for_classes(c, class_ids)) out[id].teaching = std::move(teaching);
  return out;
}

// Pages through one academy's classes whose event start falls in the period, ordered by event
// start with id as a tie-breaker so pages don't overlap or skip rows.
std::vector<ClassRow> list_academy(db::Connection& c, std::int64_t academy_id, const Period& p, std::int64_t limit,
                                   std::int64_t offset, bool rated_only) {
  auto params = period_params(p);
  // academy_id goes to the front because its placeholder comes before the four period values.
  // limit and offset follow at the end.
  params.insert(params.begin(), academy_id);
  params.emplace_back(limit);
  params.emplace_back(offset);
  std::vector<ClassRow> out;
  for (const auto& r : c.query(std::string("SELECT") + kColumns + " FROM classes k WHERE k.academy_id = ? AND " +
                                   kInPeriod + (rated_only ? kRated : "") + " ORDER BY COALESCE(k.actual_date, k.original_date), k.id LIMIT ? OFFSET ?",
                               params)) {
    out.push_back(class_from(r));
  }
  return out;
}

// Uses the same WHERE as list_academy, so the total agrees with the pages. COUNT(*) always gives
// one row, so dereferencing query_one's result is fine here.
std::int64_t count_academy(db::Connection& c, std::int64_t academy_id, const Period& p, bool rated_only) {
  auto params = period_params(p);
  params.insert(params.begin(), academy_id);
  return c.query_one(std::string("SELECT COUNT(*) AS n FROM classes k WHERE k.academy_id = ? AND ") + kInPeriod +
                         (rated_only ? kRated : ""),
                     params)
      ->int64("n");
}

// The join with live academies (deleted_at IS NULL) leaves out classes of soft-deleted academies.
// The order matches list_academy.
std::vector<ClassRow> list_all(db::Connection& c, std::int64_t limit, std::int64_t offset) {
  std::vector<ClassRow> out;
  for (const auto& r : c.query(std::string("SELECT") + kColumns +
                                   " FROM classes k JOIN academies a ON a.id = k.academy_id AND a.deleted_at IS NULL"
                                   " ORDER BY COALESCE(k.actual_date, k.original_date), k.id LIMIT ? OFFSET ?",
                               {limit, offset})) {
    out.push_back(class_from(r));
  }
  return out;
}

// Same join filter as list_all, so the count matches its pages.
std::int64_t count_all(db::Connection& c) {
  return c.query_one("SELECT COUNT(*) AS n FROM classes k JOIN academies a ON a.id = k.academy_id"
                     " AND a.deleted_at IS NULL")
      ->int64("n");
}

// Starts from class_enrollments, so canceled enrolments come back too. Each row carries the
// member's wire status, computed in SQL the same way Enrollment::wire_status does it.
std::vector<UserClass> list_user(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                 const UserFilter& f, std::int64_t limit, std::int64_t offset) {
  // These two fill the first two placeholders of user_where. The filter values come next, then
  // limit and offset.
  db::Params params{academy_id, user_id};
  const auto where = user_where(f, params);
  params.emplace_back(limit);
  params.emplace_back(offset);
  std::vector<UserClass> out;
  // Newest first by the enrolment's copied start; k.id DESC breaks ties so paging is stable.
  for (const auto& r : c.query(std::string("SELECT") + kColumns +
                                   ", COALESCE(e.attendance_status, e.enrollment_status) AS member_status"
                                   " FROM class_enrollments e JOIN classes k ON k.id = e.class_id" +
                                   where + " ORDER BY e.starts_at DESC, k.id DESC LIMIT ? OFFSET ?",
                               params)) {
    out.push_back({class_from(r), r.text("member_status")});
  }
  return out;
}

// Shares user_where with list_user, so the count and the pages apply the same filters.
std::int64_t count_user(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, const UserFilter& f) {
  db::Params params{academy_id, user_id};
  const auto where = user_where(f, params);
  return c.query_one("SELECT COUNT(*) AS n FROM class_enrollments e JOIN classes k ON k.id = e.class_id" + where,
                     params)
      ->int64("n");
}

// Both created_at and updated_at get the same now. RETURNING id gives the new key, which the
// caller reads from the single row.
std::int64_t insert(db::Connection& c, const ClassRow& k) {
  const auto now = db::now_utc();
  return c.query_one(
              "INSERT INTO classes (academy_id, recurrence_rule_id, title, description, status, original_date,"
              " actual_date, duration_min, professor_id, address_id, max_capacity, required_materials, difficulty,"
              " sport_id, need_subscription, cancel_reason, created_at, updated_at)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
              {k.academy_id, k.recurrence_rule_id, k.title, k.description, k.status, k.original_date, k.actual_date,
               k.duration_min, k.professor_id, k.address_id, k.max_capacity, k.required_materials, k.difficulty,
               k.sport_id, k.need_subscription, k.cancel_reason, now, now})
      ->int64("id");
}

// The status is fixed to 'normal', and actual_date and cancel_reason are left out, so a new
// session always starts unmoved. occurrence_day and the rule id form the conflict key.
std::optional<std::int64_t> insert_occurrence(db::Connection& c, const ClassRow& k, const std::string& day) {
  const auto now = db::now_utc();
  // Two people opening the same session at once: on PostgreSQL the second
  // insert waits on the unique key until the first commits, then does
  // nothing, and its next statement sees the committed row.
  const auto row = c.query_one(
      "INSERT INTO classes (academy_id, recurrence_rule_id, occurrence_day, title, description, status, original_date,"
      " duration_min, professor_id, address_id, max_capacity, required_materials, difficulty, sport_id,"
      " need_subscription, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 'normal', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
      " ON CONFLICT (recurrence_rule_id, occurrence_day) DO NOTHING RETURNING id",
      {k.academy_id, k.recurrence_rule_id, day, k.title, k.description, k.original_date, k.duration_min,
       k.professor_id, k.address_id, k.max_capacity, k.required_materials, k.difficulty, k.sport_id,
       k.need_subscription, now, now});
  // No row means the conflict fired: that rule already has a session on that day. find_occurrence
  // can then fetch it.
  if (!row) return std::nullopt;
  return row->int64("id");
}

// Looks up by the same (rule, day) pair that insert_occurrence uses as its conflict key.
std::optional<ClassRow> find_occurrence(db::Connection& c, std::int64_t rule_id, const std::string& day) {
  const auto row = c.query_one(std::string("SELECT") + kColumns +
                                   " FROM classes k WHERE k.recurrence_rule_id = ? AND k.occurrence_day = ?",
                               {rule_id, day});
  if (!row) return std::nullopt;
  return class_from(*row);
}

// Ordered by the scheduled date, not the event start, so a moved session keeps its place in the
// series.
std::vector<ClassRow> list_rule(db::Connection& c, std::int64_t rule_id) {
  std::vector<ClassRow> out;
  for (const auto& r : c.query(std::string("SELECT") + kColumns +
                                   " FROM classes k WHERE k.recurrence_rule_id = ? ORDER BY k.original_date, k.id",
                               {rule_id})) {
    out.push_back(class_from(r));
  }
  return out;
}

// academy_id, recurrence_rule_id and original_date are not written, so a class cannot change
// academy, rule or scheduled date through this function.
void update(db::Connection& c, const ClassRow& k) {
  const auto now = db::now_utc();
  c.execute(
      "UPDATE classes SET title = ?, description = ?, status = ?, actual_date = ?, duration_min = ?,"
      " professor_id = ?, address_id = ?, max_capacity = ?, required_materials = ?, difficulty = ?, sport_id = ?,"
      " need_subscription = ?, cancel_reason = ?, updated_at = ? WHERE id = ?",
      {k.title, k.description, k.status, k.actual_date, k.duration_min, k.professor_id, k.address_id, k.max_capacity,
       k.required_materials, k.difficulty, k.sport_id, k.need_subscription, k.cancel_reason, now, k.id});
  // The extra condition only touches enrolments whose start or duration differ. For example, after
  // a class is moved and actual_date is set, each enrolment's starts_at becomes that new date.
  // Rows that already match keep their updated_at.
  c.execute("UPDATE class_enrollments SET starts_at = ?, duration_min = ?, updated_at = ?"
            " WHERE class_id = ? AND (starts_at <> ? OR duration_min <> ?)",
            {k.event_start(), k.duration_min, now, k.id, k.event_start(), k.duration_min});
  // A class's professor is taken off its assistants, so the same user is never listed in both
  // roles after an update.
  if (k.professor_id) remove_assistant(c, k.id, *k.professor_id);
}

void remove(db::Connection& c, std::int64_t id) { c.execute("DELETE FROM classes WHERE id = ?", {id}); }

// True exactly when a row exists for that pair.
bool is_assistant(db::Connection& c, std::int64_t class_id, std::int64_t user_id) {
  return c.query_one("SELECT 1 AS x FROM class_assistants WHERE class_id = ? AND user_id = ?", {class_id, user_id})
      .has_value();
}

// ON CONFLICT DO NOTHING makes adding an existing assistant a no-op, not an error.
void add_assistant(db::Connection& c, const ClassRow& cls, std::int64_t user_id) {
  const auto now = db::now_utc();
  c.execute("INSERT INTO class_assistants (academy_id, class_id, user_id, created_at, updated_at)"
            " VALUES (?, ?, ?, ?, ?) ON CONFLICT (class_id, user_id) DO NOTHING",
            {cls.academy_id, cls.id, user_id, now, now});
}

void remove_assistant(db::Connection& c, std::int64_t class_id, std::int64_t user_id) {
  c.execute("DELETE FROM class_assistants WHERE class_id = ? AND user_id = ?", {class_id, user_id});
}

// Finds the row whatever its status, canceled included.
std::optional<Enrollment> find_enrollment(db::Connection& c, std::int64_t class_id, std::int64_t user_id) {
  const auto r = c.query_one(std::string("SELECT e.class_id, e.enrollment_status, e.attendance_status,") +
                                 kPersonColumns +
                                 " FROM class_enrollments e JOIN users u ON u.id = e.user_id"
                                 " WHERE e.class_id = ? AND e.user_id = ?",
                             {class_id, user_id});
  if (!r) return std::nullopt;
  return Enrollment{r->int64("class_id"), r->text("enrollment_status"), r->opt_text("attendance_status"),
                    person_from(*r)};
}

bool enroll(db::Connection& c, const ClassRow& cls, std::int64_t user_id, const std::string& source,
            std::optional<std::int64_t> capacity) {
  // Two students may go for the last place at the same moment. Touching the
  // class row first serialises every enrolment of that class: PostgreSQL
  // holds the row lock until commit, so the second transaction waits here and
  // then (read committed: each statement sees what committed before it)
  // counts the first one's place; SQLite's write transaction already holds
  // the database's only write lock. A bare INSERT … SELECT … WHERE count < cap
  // would not do on PostgreSQL: both would count before either commits.
  c.execute("UPDATE classes SET updated_at = updated_at WHERE id = ?", {cls.id});
  // The user's own row is left out of the count. With capacity 10 and the user already among 10
  // booked, taken is 9, so they are not turned away by their own place.
  if (capacity) {
    const auto taken = c.query_one("SELECT COUNT(*) AS n FROM class_enrollments"
                                   " WHERE class_id = ? AND enrollment_status <> 'canceled' AND user_id <> ?",
                                   {cls.id, user_id})
                           ->int64("n");
    // With no capacity this check is skipped and the booking always proceeds.
    if (taken >= *capacity) return false;
  }
  const auto now = db::now_utc();
  // On conflict the row is revived only when it was canceled. A booked or trial row is left as it
  // is, and the function still returns true.
  c.execute(
      "INSERT INTO class_enrollments (academy_id, class_id, user_id, enrollment_status, source, starts_at,"
      " duration_min, created_at, updated_at) VALUES (?, ?, ?, 'booked', ?, ?, ?, ?, ?)"
      " ON CONFLICT (class_id, user_id) DO UPDATE SET enrollment_status = 'booked', source = excluded.source,"
      " updated_at = excluded.updated_at WHERE class_enrollments.enrollment_status = 'canceled'",
      {cls.academy_id, cls.id, user_id, source, cls.event_start(), cls.duration_min, now, now});
  return true;
}

// Does nothing when there is no enrolment or it is already canceled, so updated_at isn't bumped on
// repeats.
void cancel_enrollment(db::Connection& c, std::int64_t class_id, std::int64_t user_id) {
  c.execute("UPDATE class_enrollments SET enrollment_status = 'canceled', updated_at = ?"
            " WHERE class_id = ? AND user_id = ? AND enrollment_status <> 'canceled'",
            {db::now_utc(), class_id, user_id});
}

// Scoped by class as well, so a note id that belongs to another class gives nullopt.
std::optional<Note> find_note(db::Connection& c, std::int64_t class_id, std::int64_t note_id) {
  const auto r = c.query_one(
      "SELECT n.id, n.class_id, n.notes, n.created_by, n.updated_by, u.first_name, u.last_name"
      " FROM class_notes n JOIN users u ON u.id = n.created_by WHERE n.class_id = ? AND n.id = ?",
      {class_id, note_id});
  if (!r) return std::nullopt;
  return Note{r->int64("id"), r->int64("class_id"), r->text("notes"), r->int64("created_by"), r->int64("updated_by"),
              r->text("first_name"), r->text("last_name")};
}

// One note per (class, author). A second call replaces the text but keeps created_by and
// created_at. RETURNING id gives the existing row's id or the new one's.
std::int64_t upsert_own_note(db::Connection& c, const ClassRow& cls, std::int64_t author, const std::string& text) {
  const auto now = db::now_utc();
  return c.query_one("INSERT INTO class_notes (academy_id, class_id, notes, created_by, updated_by, created_at,"
                     " updated_at) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (class_id, created_by) DO UPDATE"
                     " SET notes = excluded.notes, updated_by = excluded.updated_by, updated_at = excluded.updated_at"
                     " RETURNING id",
                     {cls.academy_id, cls.id, text, author, author, now, now})
      ->int64("id");
}

// Records the editor in updated_by and leaves created_by alone, so the author stays the same after
// someone else edits.
void update_note(db::Connection& c, std::int64_t note_id, std::int64_t editor, const std::string& text) {
  c.execute("UPDATE class_notes SET notes = ?, updated_by = ?, updated_at = ? WHERE id = ?",
            {text, editor, db::now_utc(), note_id});
}

void remove_note(db::Connection& c, std::int64_t note_id) {
  c.execute("DELETE FROM class_notes WHERE id = ?", {note_id});
}

// Appends at the end: with stored positions 0, 1 and 4, next is 5. For a class with no videos, MAX
// is NULL and COALESCE turns it into 0.
std::int64_t add_video(db::Connection& c, const ClassRow& cls, const std::string& title, const std::string& url) {
  const auto now = db::now_utc();
  const auto next = c.query_one("SELECT COALESCE(MAX(position), -1) + 1 AS n FROM class_videos WHERE class_id = ?",
                                {cls.id})
                        ->int64("n");
  return c.query_one("INSERT INTO class_videos (academy_id, class_id, title, url, position, created_at, updated_at)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id",
                     {cls.academy_id, cls.id, title, url, next, now, now})
      ->int64("id");
}

}  // namespace matwise::classes
