#include "app/demo_classes.hpp"

#include <spdlog/spdlog.h>

#include <chrono>
#include <vector>

#include "academies/store.hpp"
#include "classes/store.hpp"
#include "classes/zone.hpp"
#include "db/time.hpp"

namespace matwise::app {
namespace {

struct Slot {
  const char* title;
  const char* description;
  int hour, minute, duration;
  const char* difficulty;
  int capacity;  // 0: none
};

constexpr Slot kSlots[] = {
    {"Jiu-jitsu midi", "Technique et sparring léger pendant la pause de midi.", 12, 15, 60, "all_levels", 0},
    {"Jiu-jitsu adultes", "Échauffement, technique du jour puis randoris.", 19, 0, 90, "intermediate", 24},
};

std::vector<std::int64_t> ids(db::Connection& c, const std::string& sql, std::int64_t academy_id) {
  std::vector<std::int64_t> out;
  for (const auto& r : c.query(sql, {academy_id})) out.push_back(r.int64("user_id"));
  return out;
}

}  // namespace

void seed_demo_classes(db::Database& db, const std::string& join_code) {
  const auto added = db.transaction([&](db::Connection& c) {
    const auto academy = academies::find_by_join_code(c, join_code);
    if (!academy) return 0;
    if (c.query_one("SELECT 1 AS x FROM classes WHERE academy_id = ?", {academy->id})) return 0;
    const auto professors = ids(c,
                                "SELECT user_id FROM academy_memberships WHERE academy_id = ? AND role = 'professor'"
                                " AND status = 'validated' ORDER BY user_id",
                                academy->id);
    const auto students = ids(c,
                              "SELECT user_id FROM academy_memberships WHERE academy_id = ? AND role = 'student'"
                              " AND status IN ('validated', 'owner_managed') ORDER BY user_id",
                              academy->id);
    if (professors.empty() || students.empty()) return 0;
    const auto place = c.query_one("SELECT id FROM academy_addresses WHERE academy_id = ? AND is_primary", {academy->id});
    const auto jjb = c.query_one("SELECT id FROM sports WHERE slug = 'jjb'");
    const auto now = std::chrono::system_clock::now();
    const auto today = util::parse_day(db::format_utc(now).substr(0, 10));
    int n = 0;
    for (int offset = -3; offset <= 3; ++offset) {
      auto day = *today;
      if (offset < 0) {
        // Back from today, one day at a time.
        const auto ymd = std::chrono::year_month_day(std::chrono::sys_days(std::chrono::year_month_day(
                                                         std::chrono::year(day.year),
                                                         std::chrono::month(static_cast<unsigned>(day.month)),
                                                         std::chrono::day(static_cast<unsigned>(day.day)))) +
                                                     std::chrono::days(offset));
        day = {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day()))};
      } else {
        for (int i = 0; i < offset; ++i) day = classes::next_day(day);
      }
      const auto midnight = classes::local_day_start(academy->time_zone, day);
      for (std::size_t s = 0; s < std::size(kSlots); ++s) {
        const auto& slot = kSlots[s];
        classes::ClassRow k;
        k.academy_id = academy->id;
        k.title = slot.title;
        k.description = slot.description;
        k.original_date = db::format_utc(midnight + std::chrono::hours(slot.hour) + std::chrono::minutes(slot.minute));
        k.duration_min = slot.duration;
        k.difficulty = std::string(slot.difficulty);
        if (slot.capacity) k.max_capacity = slot.capacity;
        k.professor_id = professors[static_cast<std::size_t>(offset + 3 + static_cast<int>(s)) % professors.size()];
        if (place) k.address_id = place->int64("id");
        if (jjb) k.sport_id = jjb->int64("id");
        k.required_materials = s == 1 ? R"(["Kimono", "Protège-dents"])" : R"(["Kimono"])";
        // A few changes of plan: a canceled evening each side of today, a midday class pushed back an hour.
        if ((offset == -2 || offset == 2) && s == 1) {
          k.status = "canceled";
          k.cancel_reason = "Tatamis en travaux";
        } else if (offset == 1 && s == 0) {
          k.status = "moved";
          k.actual_date = db::format_utc(midnight + std::chrono::hours(slot.hour + 1) + std::chrono::minutes(slot.minute));
        }
        k.id = classes::insert(c, k);
        if (s == 1 && professors.size() > 1) {
          classes::add_assistant(c, k, professors[(static_cast<std::size_t>(offset + 3) + 1) % professors.size()]);
        }
        const std::size_t count = s == 1 ? 12 : 6;
        for (std::size_t i = 0; i < count; ++i) {
          const auto student = students[(static_cast<std::size_t>(offset + 3) * 7 + s * 13 + i * 3) % students.size()];
          classes::enroll(c, k, student, i % 4 == 0 ? "staff" : "self", std::nullopt);
        }
        if (offset < 0 && k.status != "canceled") {
          c.execute("UPDATE class_enrollments SET attendance_status = CASE WHEN id % 5 = 0 THEN 'absent'"
                    " ELSE 'attended' END, marked_by = ?, marked_at = ?, marked_via = 'staff' WHERE class_id = ?",
                    {*k.professor_id, db::format_utc(now), k.id});
        }
        ++n;
      }
    }
    return n;
  });
  if (added) spdlog::info("demo academy: {} classes", added);
}

}  // namespace matwise::app
