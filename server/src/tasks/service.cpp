/*
 * Derives a member's tasks for one academy on each read and records dismissals. tasks_of, in one
 * read transaction, checks the caller's role, loads the academy for its time zone, and builds
 * marking tasks from classes the caller teaches or assists and rating tasks from classes the
 * caller attended, minus dismissed keys. dismiss parses a key back into a type and ids and repeats
 * the caller checks before storing it.
 */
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
#include "ratings/store.hpp"
#include "tasks/store.hpp"

namespace matwise::tasks {
namespace {

using academies::Role;
using Clock = std::chrono::system_clock;

// Classes that ended within this many academy-local days still ask to be marked.
constexpr int kMarkingDays = 7;

// Materials of classes attended within this many academy-local days still ask to be rated.
constexpr int kRatingDays = 14;

// These strings are both the type sent to clients and the prefix of each key, so changing one
// stops stored dismissals from matching.
const std::string kMarkAttendance = "mark_attendance";
const std::string kRateMaterial = "rate_material";

// "type:id", or "type:id-id" for a task about two records.
std::string key_of(const std::string& type, std::int64_t id) { return type + ":" + std::to_string(id); }
// key_of(kRateMaterial, 812, 31) gives "rate_material:812-31", the form parse_key reads back.
std::string key_of(const std::string& type, std::int64_t first, std::int64_t second) {
  return key_of(type, first) + "-" + std::to_string(second);
}

// An untitled class falls back to a translated name carrying its id.
std::string class_title(const std::string& title, std::int64_t id, const std::string& lang) {
  return title.empty() ? i18n::text(lang, "tasks.untitled_class", {{"id", std::to_string(id)}}) : title;
}

// Pads below 10: 5 becomes "05".
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The key holds only the class id, so once dismissed, the class stays hidden even if its unmarked
// count changes.
Task marking_task(const UnmarkedClass& k, std::int64_t academy_id, const std::string& lang) {
  Task t;
  t.id = key_of(kMarkAttendance, k.id);
  t.type = kMarkAttendance;
  t.title = i18n::text(lang, "tasks.mark_attendance.title", {{"class", class_title(k.title, k.id, lang)}});
  t.description = i18n::text(lang, "tasks.mark_attendance.description", {{"count", std::to_string(k.unmarked)}});
  t.metadata = {{"class_id", k.id}, {"class_date", k.start}};
  t.deeplink = "/attendance-modal?classId=" + std::to_string(k.id) + "&academyId=" + std::to_string(academy_id);
  return t;
}

std::vector<Task> marking_tasks(db::Connection& c, const http::Caller& caller, std::int64_t academy_id,
                                const std::string& zone, const std::string& lang) {
  const auto now = Clock::now();
  const auto today = classes::local_time(zone, now).day;
  // The window starts at academy-local midnight kMarkingDays before today and ends now; with today
  // the 10th, classes from the 3rd onward qualify.
  const auto from = db::format_utc(classes::local_day_start(zone, attendance::add_days(today, -kMarkingDays)));
  std::vector<Task> out;
  for (const auto& k : unmarked_classes(c, academy_id, caller.user_id, from, db::format_utc(now))) {
    // An unparseable start skips the class; one starting 18:00 for 90 minutes appears from 19:30.
    const auto start = db::parse_utc(k.start);
    // Only once the class is over: a class under way is marked on the mat.
    if (!start || *start + std::chrono::minutes(k.duration_min) > now) continue;
    out.push_back(marking_task(k, academy_id, lang));
  }
  return out;
}

// The date in the description is the academy-local day of the start; an unparseable start takes
// the undated wording.
Task rating_task(const UnratedMaterial& m, const std::string& zone, const std::string& lang) {
  Task t;
  t.id = key_of(kRateMaterial, m.class_id, m.material_id);
  t.type = kRateMaterial;
  t.title = i18n::text(lang, "tasks.rate_material.title", {{"material", m.material_title}});
  i18n::Vars vars{{"class", class_title(m.class_title, m.class_id, lang)}};
  if (const auto start = db::parse_utc(m.start)) {
    const auto day = classes::local_time(zone, *start).day;
    vars.insert(vars.end(), {{"day", two_digits(day.day)}, {"month", two_digits(day.month)},
                             {"year", std::to_string(day.year)}});
    t.description = i18n::text(lang, "tasks.rate_material.description", vars);
  } else {
    t.description = i18n::text(lang, "tasks.rate_material.description_undated", vars);
  }
  t.metadata = {{"class_id", m.class_id}, {"material_id", m.material_id}, {"class_date", m.start}};
  t.deeplink = "/materials/" + std::to_string(m.material_id) + "/rate?classId=" + std::to_string(m.class_id);
  return t;
}

// Same local-midnight window over kRatingDays, with no end-of-class filter; the query's
// attended-or-late condition selects.
std::vector<Task> rating_tasks(db::Connection& c, const http::Caller& caller, std::int64_t academy_id,
                               const std::string& zone, const std::string& lang) {
  const auto now = Clock::now();
  const auto today = classes::local_time(zone, now).day;
  const auto from = db::format_utc(classes::local_day_start(zone, attendance::add_days(today, -kRatingDays)));
  std::vector<Task> out;
  for (const auto& m : unrated_materials(c, academy_id, caller.user_id, from, db::format_utc(now))) {
    out.push_back(rating_task(m, zone, lang));
  }
  return out;
}

// "type:id" or "type:id-id", with positive ids.
struct Key {
  std::string type;
  // One id for a marking key, two for a rating key.
  std::vector<std::int64_t> ids;
};

// Reads dash-separated ids after the first colon with from_chars. Refuses an empty type, empty or
// non-numeric runs, ids of zero or below, overflow, a third id, and trailing or doubled dashes.
std::optional<Key> parse_key(const std::string& key) {
  const auto colon = key.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  Key k{key.substr(0, colon), {}};
  const auto* first = key.data() + colon + 1;
  const auto* last = key.data() + key.size();
  while (true) {
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(first, last, id);
    if (end == first || ec != std::errc() || id <= 0 || k.ids.size() == 2) return std::nullopt;
    k.ids.push_back(id);
    if (end == last) return k;
    if (*end != '-') return std::nullopt;
    first = end + 1;
  }
}

// Applies the same role and teaching-team rules as the listing, and answers not_found for each
// refusal, as for an unknown key.
void dismiss_marking(db::Connection& c, const http::Caller& caller, std::int64_t class_id) {
  const auto k = classes::find(c, class_id);
  if (!k) throw domain::not_found();
  academies::require_academy_role(c, caller, k->academy_id, {Role::owner, Role::professor, Role::student});
  // Only the class's own teaching team is handed its marking task.
  if (k->professor_id != caller.user_id && !classes::is_assistant(c, k->id, caller.user_id)) {
    throw domain::not_found();
  }
  dismiss(c, caller.user_id, k->academy_id, key_of(kMarkAttendance, class_id), db::now_utc());
}

void dismiss_rating(db::Connection& c, const http::Caller& caller, std::int64_t class_id, std::int64_t material_id) {
  const auto k = classes::find(c, class_id);
  if (!k) throw domain::not_found();
  academies::require_academy_role(c, caller, k->academy_id, {Role::owner, Role::professor, Role::student});
  // Only someone who was there is asked to rate, and only a material of the class.
  if (!ratings::linked(c, class_id, material_id) || !ratings::was_present(c, class_id, caller.user_id)) {
    throw domain::not_found();
  }
  dismiss(c, caller.user_id, k->academy_id, key_of(kRateMaterial, class_id, material_id), db::now_utc());
}

}  // namespace

// Marking tasks precede rating tasks, each in its query's latest-first order.
std::vector<Task> tasks_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                           const std::string& lang) {
  return db.transaction(
      [&](db::Connection& c) {
        // The role check comes before the academy lookup, so a caller without a role is refused
        // before academy data is read.
        academies::require_academy_role(c, caller, academy_id, {Role::owner, Role::professor, Role::student});
        const auto academy = academies::find(c, academy_id);
        if (!academy) throw domain::not_found();
        const auto dismissed = dismissed_keys(c, caller.user_id, academy_id);
        std::vector<Task> out;
        for (auto& t : marking_tasks(c, caller, academy_id, academy->time_zone, lang)) {
          if (!dismissed.contains(t.id)) out.push_back(std::move(t));
        }
        for (auto& t : rating_tasks(c, caller, academy_id, academy->time_zone, lang)) {
          if (!dismissed.contains(t.id)) out.push_back(std::move(t));
        }
        return out;
      },
      db::TxMode::read);
}

// Only a known type with its matching id count opens a transaction; mark_attendance with two ids
// is not_found.
void dismiss(db::Database& db, const http::Caller& caller, const std::string& key) {
  const auto parsed = parse_key(key);
  if (!parsed) throw domain::not_found();
  const auto& ids = parsed->ids;
  if (parsed->type == kMarkAttendance && ids.size() == 1) {
    db.transaction([&](db::Connection& c) { dismiss_marking(c, caller, ids[0]); });
  } else if (parsed->type == kRateMaterial && ids.size() == 2) {
    db.transaction([&](db::Connection& c) { dismiss_rating(c, caller, ids[0], ids[1]); });
  } else {
    throw domain::not_found();
  }
}

}  // namespace matwise::tasks
