#include "tasks/service.hpp"

#include <charconv>
#include <chrono>

#include "academies/access.hpp"
#include "academies/store.hpp"
#include "attendance/calendar.hpp"
#include "classes/store.hpp"
#include "classes/zone.hpp"
#include "db/time.hpp"
#include "domain/error.hpp"
#include "i18n/messages.hpp"
#include "tasks/store.hpp"

namespace matwise::tasks {
namespace {

using academies::Role;
using Clock = std::chrono::system_clock;

// Classes that ended within this many academy-local days still ask to be marked.
constexpr int kMarkingDays = 7;

const std::string kMarkAttendance = "mark_attendance";

std::string key_of(const std::string& type, std::int64_t id) { return type + ":" + std::to_string(id); }

Task marking_task(const UnmarkedClass& k, std::int64_t academy_id, const std::string& lang) {
  Task t;
  t.id = key_of(kMarkAttendance, k.id);
  t.type = kMarkAttendance;
  const auto title = k.title.empty() ? i18n::text(lang, "tasks.untitled_class", {{"id", std::to_string(k.id)}})
                                     : k.title;
  t.title = i18n::text(lang, "tasks.mark_attendance.title", {{"class", title}});
  t.description = i18n::text(lang, "tasks.mark_attendance.description", {{"count", std::to_string(k.unmarked)}});
  t.metadata = {{"class_id", k.id}, {"class_date", k.start}};
  t.deeplink = "/attendance-modal?classId=" + std::to_string(k.id) + "&academyId=" + std::to_string(academy_id);
  return t;
}

std::vector<Task> marking_tasks(db::Connection& c, const http::Caller& caller, std::int64_t academy_id,
                                const std::string& zone, const std::string& lang) {
  const auto now = Clock::now();
  const auto today = classes::local_time(zone, now).day;
  const auto from = db::format_utc(classes::local_day_start(zone, attendance::add_days(today, -kMarkingDays)));
  std::vector<Task> out;
  for (const auto& k : unmarked_classes(c, academy_id, caller.user_id, from, db::format_utc(now))) {
    const auto start = db::parse_utc(k.start);
    // Only once the class is over: a class under way is marked on the mat.
    if (!start || *start + std::chrono::minutes(k.duration_min) > now) continue;
    out.push_back(marking_task(k, academy_id, lang));
  }
  return out;
}

// "type:id" with a positive id.
std::optional<std::pair<std::string, std::int64_t>> parse_key(const std::string& key) {
  const auto colon = key.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::int64_t id = 0;
  const auto* first = key.data() + colon + 1;
  const auto* last = key.data() + key.size();
  const auto [end, ec] = std::from_chars(first, last, id);
  if (first == last || ec != std::errc() || end != last || id <= 0) return std::nullopt;
  return std::make_pair(key.substr(0, colon), id);
}

}  // namespace

std::vector<Task> tasks_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                           const std::string& lang) {
  return db.transaction(
      [&](db::Connection& c) {
        academies::require_academy_role(c, caller, academy_id, {Role::owner, Role::professor, Role::student});
        const auto academy = academies::find(c, academy_id);
        if (!academy) throw domain::not_found();
        const auto dismissed = dismissed_keys(c, caller.user_id, academy_id);
        std::vector<Task> out;
        for (auto& t : marking_tasks(c, caller, academy_id, academy->time_zone, lang)) {
          if (!dismissed.contains(t.id)) out.push_back(std::move(t));
        }
        return out;
      },
      db::TxMode::read);
}

void dismiss(db::Database& db, const http::Caller& caller, const std::string& key) {
  const auto parsed = parse_key(key);
  if (!parsed || parsed->first != kMarkAttendance) throw domain::not_found();
  db.transaction([&](db::Connection& c) {
    const auto k = classes::find(c, parsed->second);
    if (!k) throw domain::not_found();
    academies::require_academy_role(c, caller, k->academy_id, {Role::owner, Role::professor, Role::student});
    // Only the class's own teaching team is handed its marking task.
    if (k->professor_id != caller.user_id && !classes::is_assistant(c, k->id, caller.user_id)) {
      throw domain::not_found();
    }
    dismiss(c, caller.user_id, k->academy_id, key_of(parsed->first, parsed->second), db::now_utc());
  });
}

}  // namespace matwise::tasks
