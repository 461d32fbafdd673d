/*
 * Attendance test helpers on top of ClassFixture. The constructor sets the fixture academy's time
 * zone to Europe/Paris. seat() writes an enrolment row directly in any state, and the readers
 * return one enrolment's stored statuses. cancel_class() marks a class canceled in the table
 * without going through the API.
 */
#include "attendance_fixture.hpp"

#include "db/time.hpp"

namespace matwise::test {

AttendanceFixture::AttendanceFixture(TestServer& s) : ClassFixture(s) {
  // Every test using this fixture runs with this zone on the academy.
  s.db().execute("UPDATE academies SET time_zone = 'Europe/Paris' WHERE id = ?", {academy});
}

void AttendanceFixture::seat(std::int64_t class_id, std::int64_t user_id, const std::string& enrollment,
                             const std::optional<std::string>& attendance) {
  // The academy, start and duration are copied from the class row so the enrolment matches its
  // class; the source is always 'staff', and the creation and update times are both now.
  const auto k = row(class_id);
  const auto now = db::now_utc();
  server.db().execute(
      "INSERT INTO class_enrollments (academy_id, class_id, user_id, enrollment_status, attendance_status, source,"
      " starts_at, duration_min, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 'staff', ?, ?, ?, ?)",
      {k.academy_id, k.id, user_id, enrollment, attendance, k.event_start(), k.duration_min, now, now});
}

std::optional<std::string> AttendanceFixture::attendance_of(std::int64_t class_id, std::int64_t user_id) const {
  // The result is dereferenced without a check, so the enrolment must exist; a NULL attendance
  // comes back as nullopt.
  return server.db()
      .query_one("SELECT attendance_status FROM class_enrollments WHERE class_id = ? AND user_id = ?",
                 {class_id, user_id})
      ->opt_text("attendance_status");
}

std::string AttendanceFixture::enrollment_of(std::int64_t class_id, std::int64_t user_id) const {
  return server.db()
      .query_one("SELECT enrollment_status FROM class_enrollments WHERE class_id = ? AND user_id = ?",
                 {class_id, user_id})
      ->text("enrollment_status");
}

void AttendanceFixture::cancel_class(std::int64_t class_id) {
  // Changes the status column only; existing enrolments are left as they are.
  server.db().execute("UPDATE classes SET status = 'canceled' WHERE id = ?", {class_id});
}

}  // namespace matwise::test
