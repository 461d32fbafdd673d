/*
 * Fills the demo academy with past sessions and their attendance. For every day of a fixed
 * seven-week window, it expands the academy's recurrence rules into stored classes. It then books
 * a share of the students into each class and marks every booking attended, late, absent or
 * excused, as staff would. Every choice comes from mix over user and class ids, so the same ids
 * always give the same history. The whole run is one transaction, skipped once any class exists
 * before last week.
 */
#include "app/demo_attendance.hpp"

#include <spdlog/spdlog.h>

#include <chrono>
#include <vector>

#include "academies/store.hpp"
#include "attendance/calendar.hpp"
#include "classes/store.hpp"
#include "classes/zone.hpp"
#include "db/time.hpp"
#include "recurrence/expansion.hpp"
#include "recurrence/service.hpp"
#include "recurrence/store.hpp"

namespace matwise::app {
namespace {

using namespace std::chrono;

constexpr int kHistoryWeeks = 7;

// A fixed spread from two numbers, so every start gives the same history.
std::uint32_t mix(std::uint64_t a, std::uint64_t b) {
  // Only the input values matter, so the same two inputs always give the same result; the order
  // matters too, since a is multiplied and b only added.
  std::uint64_t x = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL);
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 29;
  // Only the low 32 bits of the 64-bit value are kept.
  return static_cast<std::uint32_t>(x);
}

// How a member turns up: how often he books a session (per thousand), and
// how his bookings end (per hundred: present, late, absent, else excused).
struct Habit {
  std::uint32_t books;
  std::uint32_t present, late, absent;
};

Habit habit_of(std::int64_t user_id) {
  const auto h = mix(static_cast<std::uint64_t>(user_id), 7);
  // Each user falls into one of five groups by his hash; in every group the present, late and
  // absent shares sum to at most 100, and the rest is excused.
  switch (h % 5) {
    case 0: return {220, 88, 6, 3};   // the regulars
    case 1: return {120, 75, 10, 9};
    case 2: return {80, 65, 5, 20};
    case 3: return {50, 60, 20, 12};  // often late
    default: return {30, 55, 5, 25};  // seldom there
  }
}

std::string status_of(const Habit& h, std::uint32_t roll) {
  // Cumulative thresholds: for the regulars (88, 6, 3), r from 0 to 87 is attended, 88 to 93 late,
  // 94 to 96 absent and 97 to 99 excused.
  const auto r = roll % 100;
  if (r < h.present) return "attended";
  if (r < h.present + h.late) return "late";
  if (r < h.present + h.late + h.absent) return "absent";
  return "excused";
}

}  // namespace

void seed_demo_attendance(db::Database& db, const std::string& join_code) {
  const auto added = db.transaction([&](db::Connection& c) {
    const auto academy = academies::find_by_join_code(c, join_code);
    if (!academy) return 0;
    const auto& zone = academy->time_zone;
    const auto now = system_clock::now();
    const auto today = classes::local_time(zone, now).day;
    // The Monday of the week before this one, from today's date in the academy's zone.
    const auto last_monday = attendance::add_days(attendance::monday_of(today), -7);
    // The window is the seven weeks before last_monday, days first to first + 48, ending on the
    // Sunday just before it.
    const auto first = attendance::add_days(last_monday, -7 * kHistoryWeeks);
    // Any class dated before last_monday means the history is already there, so a rerun adds
    // nothing.
    if (c.query_one("SELECT 1 AS x FROM classes WHERE academy_id = ? AND occurrence_day < ?",
                    {academy->id, last_monday.iso()})) {
      return 0;
    }
    std::vector<std::int64_t> students;
    // Ordered by id, so bookings are made in the same order on every run.
    for (const auto& r : c.query("SELECT user_id FROM academy_memberships WHERE academy_id = ? AND role = 'student'"
                                 " AND status IN ('validated', 'owner_managed') ORDER BY user_id",
                                 {academy->id})) {
      students.push_back(r.int64("user_id"));
    }
    const auto rules = recurrence::list(c, academy->id);
    // Without students or rules there is nothing to build, and the count stays 0.
    if (students.empty() || rules.empty()) return 0;

    int n = 0;
    for (int d = 0; d < 7 * kHistoryWeeks; ++d) {
      const auto day = attendance::add_days(first, d);
      for (const auto& r : rules) {
        if (!recurrence::occurs_on(recurrence::pattern_of(r, zone), day)) continue;
        // Stores that day's occurrence as a class; its id seeds the rolls below.
        const auto k = recurrence::store_occurrence(c, r, zone, day);
        ++n;
        for (const auto student : students) {
          const auto roll = mix(static_cast<std::uint64_t>(student), static_cast<std::uint64_t>(k.id));
          // The booking chance is per thousand: a regular books when the roll modulo 1000 is below
          // 220, so in about 22% of sessions. enroll is given the class capacity.
          if (roll % 1000 < habit_of(student).books) classes::enroll(c, k, student, "self", k.max_capacity);
        }
        // marked_at is the session's end: a 60-minute class starting at 18:00 UTC is marked at
        // 19:00.
        const auto end = db::format_utc(*db::parse_utc(k.event_start()) + minutes(k.duration_min));
        // Every enrolment of the class is marked, read back from the table rather than taken from
        // the loop above.
        for (const auto& e : c.query("SELECT user_id FROM class_enrollments WHERE class_id = ?", {k.id})) {
          const auto student = e.int64("user_id");
          // The arguments are the reverse of the booking roll's, so the status roll differs from
          // the one that decided the booking.
          const auto roll = mix(static_cast<std::uint64_t>(k.id), static_cast<std::uint64_t>(student));
          c.execute("UPDATE class_enrollments SET attendance_status = ?, marked_by = ?, marked_at = ?,"
                    " marked_via = 'staff' WHERE class_id = ? AND user_id = ?",
                    {status_of(habit_of(student), roll), k.professor_id, end, k.id, student});
        }
      }
    }
    // Counts stored sessions, not bookings.
    return n;
  });
  if (added) spdlog::info("demo academy: {} past sessions with their attendance", added);
}

}  // namespace matwise::app
