/*
 * Runs the SQL behind the task list: one query finds classes the user teaches or assists that
 * still have unmarked enrolments, another finds materials of attended classes without the user's
 * rating, and two more read and write dismissal keys. Time bounds are UTC strings compared as
 * text, half-open [from, to).
 */
#include "tasks/store.hpp"

namespace matwise::tasks {

// Parameters follow the placeholders in order: from and to appear twice, once per branch of the
// date test, and user_id twice.
std::vector<UnmarkedClass> unmarked_classes(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                            const std::string& from, const std::string& to) {
  std::vector<UnmarkedClass> out;
  // Unmoved classes by their scheduled date, moved ones by their new one, so
  // each side can use its own index.
  for (const auto& r : c.query(
           "SELECT k.id, k.title, COALESCE(k.actual_date, k.original_date) AS event_start, k.duration_min,"
           " (SELECT COUNT(*) FROM class_enrollments e WHERE e.class_id = k.id"
           "   AND e.enrollment_status <> 'canceled' AND e.attendance_status IS NULL) AS unmarked"
           " FROM classes k WHERE k.academy_id = ? AND k.status <> 'canceled'"
           " AND ((k.actual_date IS NULL AND k.original_date >= ? AND k.original_date < ?)"
           "   OR (k.actual_date >= ? AND k.actual_date < ?))"
           " AND (k.professor_id = ? OR EXISTS (SELECT 1 FROM class_assistants a"
           "   WHERE a.class_id = k.id AND a.user_id = ?))"
           " ORDER BY event_start DESC, k.id DESC",
           {academy_id, from, to, from, to, user_id, user_id})) {
    UnmarkedClass k;
    k.id = r.int64("id");
    k.title = r.text("title");
    k.start = r.text("event_start");
    k.duration_min = static_cast<int>(r.int64("duration_min"));
    k.unmarked = r.int64("unmarked");
    // The unmarked count is computed in SQL, but a class with zero is dropped here rather than in
    // the WHERE clause.
    if (k.unmarked > 0) out.push_back(std::move(k));
  }
  return out;
}

std::vector<UnratedMaterial> unrated_materials(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                               const std::string& from, const std::string& to) {
  // The window applies to the enrolment's starts_at, while rows are returned and ordered by the
  // class's event start.
  std::vector<UnratedMaterial> out;
  // From the user's own enrolments, by their start, on their index.
  for (const auto& r : c.query(
           "SELECT k.id, k.title, COALESCE(k.actual_date, k.original_date) AS event_start,"
           " m.id AS material_id, m.title AS material_title"
           " FROM class_enrollments e JOIN classes k ON k.id = e.class_id"
           " JOIN class_materials cm ON cm.class_id = k.id JOIN materials m ON m.id = cm.material_id"
           " WHERE e.academy_id = ? AND e.user_id = ? AND e.starts_at >= ? AND e.starts_at < ?"
           " AND e.attendance_status IN ('attended', 'late') AND k.status <> 'canceled'"
           " AND NOT EXISTS (SELECT 1 FROM material_ratings r"
           "   WHERE r.class_id = k.id AND r.material_id = m.id AND r.user_id = e.user_id)"
           " ORDER BY event_start DESC, k.id DESC, cm.position, m.id",
           {academy_id, user_id, from, to})) {
    // Positional initialisation follows UnratedMaterial's member order: class id, class title,
    // start, material id, material title.
    out.push_back({r.int64("id"), r.text("title"), r.text("event_start"), r.int64("material_id"),
                   r.text("material_title")});
  }
  return out;
}

// A set lets tasks_of look each derived key up directly.
std::set<std::string> dismissed_keys(db::Connection& c, std::int64_t user_id, std::int64_t academy_id) {
  std::set<std::string> keys;
  for (const auto& r :
       c.query("SELECT task_key FROM task_dismissals WHERE user_id = ? AND academy_id = ?", {user_id, academy_id})) {
    keys.insert(r.text("task_key"));
  }
  return keys;
}

void dismiss(db::Connection& c, std::int64_t user_id, std::int64_t academy_id, const std::string& key,
             const std::string& now) {
  // ON CONFLICT on (user_id, task_key) makes a repeated dismissal a no-op that keeps the first
  // dismissed_at; one timestamp fills all three time columns.
  c.execute(
      "INSERT INTO task_dismissals (user_id, academy_id, task_key, dismissed_at, created_at, updated_at)"
      " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (user_id, task_key) DO NOTHING",
      {user_id, academy_id, key, now, now, now});
}

}  // namespace matwise::tasks
