/*
 * Seeds one academy's schedule inside a single database transaction. The transaction returns 0
 * when the academy is missing, already has classes or rules, or lacks professors or students. Each
 * kTimetable row becomes a weekly recurrence rule anchored seven weeks before last Monday, and
 * each rule is read back from the store. Those rules are then expanded day by day over last week
 * and this week into stored sessions. Each session gets extra enrollments, one class is canceled
 * and one is moved, and sessions already over are marked with one UPDATE each. The count of stored
 * sessions is what gets logged.
 */
#include "app/demo_classes.hpp"

#include <spdlog/spdlog.h>

#include <chrono>
#include <vector>

#include "academies/store.hpp"
#include "classes/store.hpp"
#include "classes/zone.hpp"
#include "db/time.hpp"
#include "recurrence/service.hpp"
#include "recurrence/store.hpp"

namespace matwise::app {
namespace {

using namespace std::chrono;

// One weekly slot of the demo timetable. weekday counts Monday as 0, the numbering weekday_of
// returns and plus_days(since, weekday) relies on. hour and minute are local to the academy and
// duration is in minutes. A capacity of 0 leaves the rule without a maximum. second_place asks for
// the academy's non-primary address when it has one. auto_enrolled is how many students the rule
// enrolls by itself.
struct Weekly {
  const char* title;
  const char* description;
  int weekday;  // 0 = Monday
  int hour, minute, duration;
  const char* sport;  // slug
  const char* difficulty;
  int capacity;  // 0: none
  bool second_place;
  const char* gear;
  int auto_enrolled;
};

// Row order matters: a row's index picks its professor, its assistant and its enrolled students.
// The rows at index 3 (Tuesday no-gi) and 6 (Thursday conditioning) are the ones the session loop
// cancels and moves.
constexpr Weekly kTimetable[] = {
    {"Jiu-jitsu midi", "Technique et sparring léger pendant la pause de midi.", 0, 12, 15, 60, "jjb", "all_levels", 0,
     false, R"(["Kimono"])", 0},
    {"Jiu-jitsu débutants", "Les bases : positions, sorties et premières soumissions.", 0, 19, 0, 90, "jjb", "beginner",
     24, false, R"(["Kimono", "Protège-dents"])", 4},
    {"Jiu-jitsu avancés", "Enchaînements, passages de garde et randoris longs.", 1, 19, 0, 90, "jjb", "advanced", 20,
     false, R"(["Kimono", "Protège-dents"])", 2},
    {"No-gi grappling", "Lutte au sol sans kimono : contrôles et clés de jambe.", 1, 20, 30, 60, "grappling",
     "intermediate", 20, false, R"(["Rashguard", "Short"])", 0},
    {"Jiu-jitsu enfants", "Jeux d'opposition, chutes et premières techniques pour les 6-12 ans.", 2, 14, 0, 60, "jjb",
     "beginner", 16, true, R"(["Kimono"])", 3},
    {"Judo adultes", "Projections, travail au sol et randoris debout.", 2, 19, 0, 90, "judo", "all_levels", 0, false,
     R"(["Judogi"])", 0},
    {"Préparation physique", "Circuit de renforcement et de cardio adapté aux sports de combat.", 3, 12, 15, 45,
     "conditioning", "all_levels", 15, false, R"(["Baskets", "Serviette"])", 0},
    {"Jiu-jitsu intermédiaires", "Thème de la semaine puis sparring par niveaux.", 3, 19, 0, 90, "jjb", "intermediate",
     24, false, R"(["Kimono", "Protège-dents"])", 0},
    {"MMA", "Boxe, lutte et sol : les trois distances du combat libre.", 4, 19, 0, 90, "mma", "intermediate", 16, false,
     R"(["Gants", "Protège-dents", "Coquille"])", 0},
    {"Open mat", "Tatami ouvert pour réviser et faire des randoris libres.", 4, 20, 30, 90, "jjb", "all_levels", 0,
     false, R"(["Kimono"])", 0},
    {"Jiu-jitsu enfants", "Jeux d'opposition, chutes et premières techniques pour les 6-12 ans.", 5, 10, 0, 60, "jjb",
     "beginner", 16, true, R"(["Kimono"])", 0},
    {"Groupe compétition", "Préparation aux tournois : rounds chronométrés et situations d'arbitrage.", 6, 10, 30, 120,
     "jjb", "advanced", 16, false, R"(["Kimono", "Protège-dents"])", 3},
};

// Runs a query whose only parameter is the academy id and collects the user_id column of each row,
// keeping the query's order.
std::vector<std::int64_t> ids(db::Connection& c, const std::string& sql, std::int64_t academy_id) {
  std::vector<std::int64_t> out;
  for (const auto& r : c.query(sql, {academy_id})) out.push_back(r.int64("user_id"));
  return out;
}

// Does the arithmetic through sys_days, so month and year ends roll over: the last day of a month
// plus one gives the first of the next. n may be negative.
util::Day plus_days(const util::Day& d, int n) {
  const year_month_day ymd{sys_days(year_month_day(year(d.year), month(static_cast<unsigned>(d.month)),
                                                   day(static_cast<unsigned>(d.day)))) +
                           days(n)};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The C encoding counts Sunday as 0; adding 6 modulo 7 shifts it to Monday 0 through Sunday 6. For
// example, Sunday gives (0+6)%7 = 6 and Monday gives (1+6)%7 = 0.
int weekday_of(const util::Day& d) {
  const sys_days s{year_month_day(year(d.year), month(static_cast<unsigned>(d.month)), day(static_cast<unsigned>(d.day)))};
  return static_cast<int>((weekday(s).c_encoding() + 6) % 7);
}

}  // namespace

void seed_demo_classes(db::Database& db, const std::string& join_code) {
  const auto added = db.transaction([&](db::Connection& c) {
    const auto academy = academies::find_by_join_code(c, join_code);
    if (!academy) return 0;
    // A row in either table means the academy was seeded before, so nothing is added and reruns
    // change nothing.
    if (c.query_one("SELECT 1 AS x FROM classes WHERE academy_id = ?", {academy->id}) ||
        c.query_one("SELECT 1 AS x FROM recurrence_rules WHERE academy_id = ?", {academy->id})) {
      return 0;
    }
    const auto professors = ids(c,
                                "SELECT user_id FROM academy_memberships WHERE academy_id = ? AND role = 'professor'"
                                " AND status = 'validated' ORDER BY user_id",
                                academy->id);
    const auto students = ids(c,
                              "SELECT user_id FROM academy_memberships WHERE academy_id = ? AND role = 'student'"
                              " AND status IN ('validated', 'owner_managed') ORDER BY user_id",
                              academy->id);
    // Both lists are indexed modulo their size below, so an empty one would divide by zero; such
    // an academy is left untouched.
    if (professors.empty() || students.empty()) return 0;
    const auto main_place =
        c.query_one("SELECT id FROM academy_addresses WHERE academy_id = ? AND is_primary", {academy->id});
    // This is the first non-primary address by id, used only by second_place rows. Either query
    // may find nothing, and then the rule gets no address.
    const auto other_place = c.query_one(
        "SELECT id FROM academy_addresses WHERE academy_id = ? AND NOT is_primary ORDER BY id", {academy->id});
    const auto& zone = academy->time_zone;
    const auto now = system_clock::now();
    const auto today = classes::local_time(zone, now).day;
    // Today minus its weekday gives this week's Monday, and seven more days back gives last
    // week's. On a Wednesday (weekday 2) that is today minus 9 days.
    const auto last_monday = plus_days(today, -weekday_of(today) - 7);
    // The timetable has run for two months: the demo attendance fills the weeks before these two.
    const auto since = plus_days(last_monday, -7 * 7);

    std::vector<recurrence::RuleRow> rules;
    for (std::size_t i = 0; i < std::size(kTimetable); ++i) {
      const auto& w = kTimetable[i];
      recurrence::RuleRow r;
      r.academy_id = academy->id;
      r.title = w.title;
      r.description = w.description;
      r.frequency = "weekly";
      r.by_day = recurrence::by_day_text({w.weekday});
      // The first occurrence is the row's weekday in the week of since, at its local time, stored
      // as UTC text. Since since is last Monday minus 49 days, each rule's history starts eight
      // weeks before this week's Monday.
      r.start_date = db::format_utc(classes::local_instant(zone, plus_days(since, w.weekday),
                                                           hours(w.hour) + minutes(w.minute)));
      r.duration_min = w.duration;
      if (w.capacity) r.max_capacity = w.capacity;
      // Rows are dealt to professors in turn: with two professors, even rows go to the first and
      // odd rows to the second.
      r.professor_id = professors[i % professors.size()];
      // A second_place row falls back to the primary address when the academy has no other one.
      const auto place = w.second_place && other_place ? other_place : main_place;
      if (place) r.address_id = place->int64("id");
      // An unknown slug leaves the rule without a sport instead of stopping the seeding.
      if (const auto sport = c.query_one("SELECT id FROM sports WHERE slug = ?", {std::string(w.sport)})) {
        r.sport_id = sport->int64("id");
      }
      r.required_materials = w.gear;
      r.difficulty = std::string(w.difficulty);
      r.id = recurrence::insert(c, r);
      // Rows starting at 19:00 or later get the next professor in turn as assistant. With two
      // professors, that is the one not teaching.
      if (w.hour >= 19 && professors.size() > 1) recurrence::set_assistants(c, r, {professors[(i + 1) % professors.size()]});
      for (int k = 0; k < w.auto_enrolled; ++k) {
        // Picks the student at i*5 + k*3 modulo the list size. Row 1, with four auto-enrolled
        // students, takes indexes 5, 8, 11 and 14, wrapped around a shorter list.
        recurrence::add_auto_enrolled(c, r, students[(i * 5 + static_cast<std::size_t>(k) * 3) % students.size()]);
      }
      // Rereads the stored rule, so the expansion below works from what the store holds, including
      // the id just assigned.
      rules.push_back(*recurrence::find(c, academy->id, r.id));
    }

    // Last week's and this week's sessions, as opening them stores them.
    int n = 0;
    // Fourteen days from last Monday cover last week and this week, including this week's days
    // after today.
    for (int d = 0; d < 14; ++d) {
      const auto day = plus_days(last_monday, d);
      for (std::size_t i = 0; i < rules.size(); ++i) {
        const auto& r = rules[i];
        if (!recurrence::occurs_on(recurrence::pattern_of(r, zone), day)) continue;
        auto k = recurrence::store_occurrence(c, r, zone, day);
        ++n;
        // Sessions with a capacity get five extra enrollments and the others get eight. Passes s =
        // 0 and 4 are enrolled by staff, the rest by the students themselves.
        const std::size_t extra = k.max_capacity ? 5 : 8;
        for (std::size_t s = 0; s < extra; ++s) {
          // The offset moves with the day and the row, so sessions draw different students: day 2,
          // row 1 and s = 0 give index 14 + 11 = 25 modulo the student count.
          const auto student = students[(static_cast<std::size_t>(d) * 7 + i * 11 + s * 3) % students.size()];
          classes::enroll(c, k, student, s % 4 == 0 ? "staff" : "self", k.max_capacity);
        }
        // A few changes of plan: an evening canceled each week, a lunchtime class pushed back an hour.
        if (i == 3 && d % 7 == 1) {
          // Row 3 is the Tuesday no-gi class, and d % 7 == 1 is a Tuesday, so its session is
          // canceled in both weeks.
          k.status = "canceled";
          k.cancel_reason = "Tatamis en travaux";
          classes::update(c, k);
        } else if (i == 6 && d == 10) {
          // Row 6 on day 10, this week's Thursday, is the lunchtime conditioning class. Its actual
          // date becomes the original one plus one hour.
          k.status = "moved";
          k.actual_date = db::format_utc(*db::parse_utc(k.original_date) + hours(1));
          classes::update(c, k);
        }
        // Yesterday's and today's ended sessions are left for their professors
        // to mark: their to-do lists ask for them.
        const auto start = db::parse_utc(k.event_start());
        // Marks a session only when it is not canceled, its start parses, its end (start plus
        // duration) has passed, and its day is before yesterday.
        if (k.status != "canceled" && start && *start + minutes(k.duration_min) < now && day < plus_days(today, -1)) {
          // Every enrollment of the session is marked by its professor at the current time. It is
          // absent when its id is a multiple of 5 and attended otherwise, so about one in five is
          // absent.
          c.execute("UPDATE class_enrollments SET attendance_status = CASE WHEN id % 5 = 0 THEN 'absent'"
                    " ELSE 'attended' END, marked_by = ?, marked_at = ?, marked_via = 'staff' WHERE class_id = ?",
                    {*k.professor_id, db::format_utc(now), k.id});
        }
      }
    }
    // Counts every stored session, canceled and moved ones included; a skipped academy yields 0
    // and so no log line.
    return n;
  });
  if (added) spdlog::info("demo academy: {} classes of its weekly timetable", added);
}

}  // namespace matwise::app
