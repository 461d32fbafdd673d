/*
 * Carries out recurrence rule operations, each inside a database transaction. Each operation first
 * checks the caller's role in the academy with require_academy_role. Rule rows are turned into a
 * Pattern in the academy's time zone, and the expansion functions decide which local days are
 * sessions. A session is stored as a class row only when it is opened, joined or edited.
 * store_occurrence copies the rule's defaults, assistants and auto-enrolled members into the new
 * row, and carry_to_sessions pushes later rule edits onto stored sessions that have not started.
 * Operations that end in the classes module check, in a transaction of their own, that the class
 * belongs to the rule, then hand the class over.
 */
#include "recurrence/service.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "academies/access.hpp"
#include "academies/store.hpp"
#include "db/time.hpp"
#include "domain/error.hpp"
#include "http/error.hpp"

namespace matwise::recurrence {
namespace {

using academies::Role;
using std::chrono::system_clock;

constexpr std::initializer_list<Role> kAnyRole = {Role::owner, Role::professor, Role::student};

// An academy that cannot be found falls back to UTC.
std::string zone_of(db::Connection& c, std::int64_t academy_id) {
  const auto academy = academies::find(c, academy_id);
  return academy ? academy->time_zone : std::string("UTC");
}

RuleRow load(db::Connection& c, std::int64_t academy_id, std::int64_t rule_id) {
  auto r = find(c, academy_id, rule_id);
  if (!r) throw domain::not_found();
  return *r;
}

// A stored class of this rule, else not found.
classes::ClassRow load_class(db::Connection& c, const RuleRow& r, std::int64_t class_id) {
  const auto k = classes::find(c, class_id);
  // A class from another academy or another rule is reported as not found, exactly like a missing
  // one.
  if (!k || k->academy_id != r.academy_id || k->recurrence_rule_id != r.id) throw domain::not_found();
  return *k;
}

// managed_too also admits members with status "owner_managed". Auto-enrolment passes true;
// assistant checks pass false.
bool is_member(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, bool managed_too) {
  const auto m = academies::find_membership(c, academy_id, user_id);
  return m && (m->status == "validated" || (managed_too && m->status == "owner_managed"));
}

// Professors and assistants are loaded in one batch for all rows. Each distinct sport is looked up
// once, a missing one included; addresses are looked up row by row.
std::vector<RuleView> views_of(db::Connection& c, std::vector<RuleRow> rows, const std::string& lang) {
  std::vector<std::int64_t> rule_ids, professor_ids;
  std::map<std::int64_t, std::optional<sports::Sport>> sport_rows;
  for (const auto& r : rows) {
    rule_ids.push_back(r.id);
    if (r.professor_id) professor_ids.push_back(*r.professor_id);
    if (r.sport_id && !sport_rows.count(*r.sport_id)) sport_rows[*r.sport_id] = sports::find_by_id(c, *r.sport_id, lang);
  }
  auto professors = people(c, professor_ids);
  auto helpers = assistants(c, rule_ids);
  std::vector<RuleView> out;
  for (auto& r : rows) {
    RuleView v;
    if (r.professor_id && professors.count(*r.professor_id)) v.professor = professors[*r.professor_id];
    v.assistants = std::move(helpers[r.id]);
    if (r.address_id) v.address = addresses::find(c, r.academy_id, *r.address_id);
    if (r.sport_id) v.sport = sport_rows[*r.sport_id];
    v.row = std::move(r);
    out.push_back(std::move(v));
  }
  return out;
}

RuleView view_of(db::Connection& c, RuleRow r, const std::string& lang) {
  return std::move(views_of(c, {std::move(r)}, lang).front());
}

classes::ClassView class_view(db::Connection& c, const http::Caller& caller, Role role, classes::ClassRow k) {
  auto d = classes::details(c, {k});
  auto& det = d[k.id];
  // The caller counts as staff if they are an admin, an academy owner, the class's professor, or
  // one of its assistants.
  bool staff = caller.is_admin || role == Role::owner || k.professor_id == caller.user_id;
  for (const auto& a : det.assistants) staff = staff || a.id == caller.user_id;
  return {std::move(k), std::move(det), caller.user_id, staff, std::nullopt};
}

// Checks what needs the database and turns the input into the row.
RuleRow row_of(db::Connection& c, std::int64_t academy_id, const RuleInput& in, const std::string& zone) {
  http::FieldErrors errors;
  const auto bad = [&](const char* field) { errors[field].push_back({"validation.invalid", {}}); };
  RuleRow r;
  r.academy_id = academy_id;
  r.title = in.title;
  r.description = in.description;
  r.frequency = std::string(to_code(in.frequency));
  r.interval = in.interval;
  r.start_date = in.start_date;
  // Only weekly rules keep day codes; every other frequency stores an empty text.
  r.by_day = in.frequency == Frequency::weekly ? by_day_text(in.by_day) : "";
  r.duration_min = in.duration_min;
  r.count = in.count;
  r.max_capacity = in.max_capacity;
  r.professor_id = in.professor_id;
  r.address_id = in.address_id;
  r.sport_id = in.sport_id;
  r.required_materials = nlohmann::json(in.required_materials).dump();
  r.difficulty = in.difficulty;
  r.need_subscription = in.need_subscription;

  const auto start = classes::local_time(zone, *db::parse_utc(in.start_date));
  std::optional<util::Day> until = in.until_day;
  // An until given as an instant becomes its local day in the academy's zone.
  if (in.until_instant) until = classes::local_time(zone, *db::parse_utc(*in.until_instant)).day;
  if (until) {
    const auto today = classes::local_time(zone, system_clock::now()).day;
    // until may be neither earlier than the first session's local day nor earlier than today in
    // the academy's zone.
    if (*until < start.day || *until < today) bad("until");
    r.until_day = until->iso();
  }
  if (in.professor_id) {
    const auto m = academies::find_membership(c, academy_id, *in.professor_id);
    // The professor must be a validated member whose role is not student.
    if (!(m && m->status == "validated" && m->role != "student")) bad("professor_id");
  }
  for (const auto id : in.assistant_ids) {
    // An assistant who is also the professor, or who is not a validated member, fails the field.
    // The loop stops at the first bad id.
    if (id == in.professor_id || !is_member(c, academy_id, id, false)) {
      bad("assistant_ids");
      break;
    }
  }
  if (in.address_id && !addresses::find(c, academy_id, *in.address_id)) bad("address_id");
  if (in.sport_id && !c.query_one("SELECT 1 AS x FROM sports WHERE id = ?", {*in.sport_id})) bad("sport_id");
  if (!errors.empty()) throw http::ApiError::invalid_fields(errors);
  return r;
}

// The rule's new defaults reach its stored sessions that have not started
// and were neither moved nor canceled; one whose day is no longer a
// session day is canceled, never deleted, so its enrolments stay visible.
void carry_to_sessions(db::Connection& c, const RuleRow& r, const std::string& zone) {
  // Only stored sessions returned by upcoming_classes with status "normal" are touched. Moved or
  // canceled ones keep their own values.
  const auto p = pattern_of(r, zone);
  const auto helpers = assistant_ids(c, r.id);
  for (auto k : upcoming_classes(c, r.id, db::now_utc())) {
    if (k.status != "normal") continue;
    const auto day = classes::local_time(zone, *db::parse_utc(k.original_date)).day;
    // A session whose day the edited rule no longer produces is marked canceled, and its row
    // stays.
    if (!occurs_on(p, day)) {
      k.status = "canceled";
      classes::update(c, k);
      continue;
    }
    k.title = r.title;
    k.description = r.description;
    // The start moves to the rule's new time of day on the same local day.
    k.original_date = db::format_utc(start_on(p, zone, day));
    k.duration_min = r.duration_min;
    k.professor_id = r.professor_id;
    k.address_id = r.address_id;
    k.max_capacity = r.max_capacity;
    k.required_materials = r.required_materials;
    k.difficulty = r.difficulty;
    k.sport_id = r.sport_id;
    k.need_subscription = r.need_subscription;
    c.execute("UPDATE classes SET original_date = ? WHERE id = ?", {k.original_date, k.id});
    classes::update(c, k);
    // The assistants are rebuilt from the rule, leaving out the rule's professor.
    c.execute("DELETE FROM class_assistants WHERE class_id = ?", {k.id});
    for (const auto a : helpers) {
      if (a != r.professor_id) classes::add_assistant(c, k, a);
    }
  }
}

// The first session day whose start is not past.
std::optional<util::Day> next_session(const Pattern& p, const std::string& zone) {
  const auto now = system_clock::now();
  auto day = first_on_or_after(p, classes::local_time(zone, now).day);
  // If today is a session day whose start has already passed, the search starts again from
  // tomorrow. For a Monday 18:00 rule checked on a Monday at 19:00, this gives the following
  // Monday.
  if (day && start_on(p, zone, *day) < now) day = first_on_or_after(p, classes::next_day(*day));
  return day;
}

void class_date_error() { throw http::ApiError::invalid_fields({{"class_date", {{"validation.invalid", {}}}}}); }

}  // namespace

// Rebuilds a Pattern from a stored row. An unknown frequency reads as weekly and an unparseable
// start as the clock's epoch; by_day is read only for weekly rules.
Pattern pattern_of(const RuleRow& r, const std::string& zone) {
  Pattern p;
  p.frequency = frequency_from(r.frequency).value_or(Frequency::weekly);
  p.interval = r.interval;
  const auto start = db::parse_utc(r.start_date);
  p.start = classes::local_time(zone, start.value_or(system_clock::time_point{}));
  if (p.frequency == Frequency::weekly) p.by_day = by_day_from_text(r.by_day);
  if (r.until_day) p.until = util::parse_day(*r.until_day);
  // A stored count above kMaxCount is cut to it before expansion.
  if (r.count) p.count = static_cast<int>(std::min<std::int64_t>(*r.count, kMaxCount));
  return p;
}

// Returns the class row for this rule and local day, storing one if there is none yet. Repeated
// calls for the same day return the same row.
classes::ClassRow store_occurrence(db::Connection& c, const RuleRow& r, const std::string& zone,
                                   const util::Day& day) {
  if (auto stored = classes::find_occurrence(c, r.id, day.iso())) return *stored;
  classes::ClassRow k;
  k.academy_id = r.academy_id;
  k.recurrence_rule_id = r.id;
  k.title = r.title;
  k.description = r.description;
  k.original_date = db::format_utc(start_on(pattern_of(r, zone), zone, day));
  k.duration_min = r.duration_min;
  k.professor_id = r.professor_id;
  k.address_id = r.address_id;
  k.max_capacity = r.max_capacity;
  k.required_materials = r.required_materials;
  k.difficulty = r.difficulty;
  k.sport_id = r.sport_id;
  k.need_subscription = r.need_subscription;
  const auto id = classes::insert_occurrence(c, k, day.iso());
  // Someone else stored it between our look and our insert.
  if (!id) return *classes::find_occurrence(c, r.id, day.iso());
  k.id = *id;
  // Only a newly inserted row receives the rule's assistants and auto-enrolled members. A row
  // found already stored is returned as it is.
  for (const auto a : assistant_ids(c, r.id)) {
    if (a != r.professor_id) classes::add_assistant(c, k, a);
  }
  for (const auto u : auto_enrolled_ids(c, r.id)) {
    // Enrolment stops at the first member that enroll refuses, so later members in the list are
    // not tried.
    if (!classes::enroll(c, k, u, "auto", k.max_capacity)) break;
  }
  return k;
}

std::vector<RuleView> list(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                           const std::string& lang) {
  return db.transaction(
      [&](db::Connection& c) {
        academies::require_academy_role(c, caller, academy_id, kAnyRole);
        return views_of(c, recurrence::list(c, academy_id), lang);
      },
      db::TxMode::read);
}

RuleView create(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const RuleInput& in,
                const std::string& lang) {
  return db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    auto r = row_of(c, academy_id, in, zone_of(c, academy_id));
    r.id = insert(c, r);
    set_assistants(c, r, in.assistant_ids);
    return view_of(c, *find(c, academy_id, r.id), lang);
  });
}

RuleView update(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id,
                const RuleInput& in, const std::string& lang) {
  return db.transaction([&](db::Connection& c) {
    // Membership is checked before the rule is loaded, and ownership after, so a caller outside
    // the academy is refused before the rule's existence is checked.
    academies::require_academy_role(c, caller, academy_id, kAnyRole);
    const auto old = load(c, academy_id, rule_id);
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    const auto zone = zone_of(c, academy_id);
    auto r = row_of(c, academy_id, in, zone);
    r.id = old.id;
    recurrence::update(c, r);
    set_assistants(c, r, in.assistant_ids);
    // Stored upcoming sessions receive the new values in the same transaction as the rule.
    carry_to_sessions(c, r, zone);
    return view_of(c, *find(c, academy_id, r.id), lang);
  });
}

void remove(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id) {
  db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, kAnyRole);
    const auto r = load(c, academy_id, rule_id);
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    recurrence::remove(c, r, db::now_utc());
  });
}

std::vector<classes::ClassView> stored_classes(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                               std::int64_t rule_id) {
  return db.transaction(
      [&](db::Connection& c) {
        const auto role = academies::require_academy_role(c, caller, academy_id, kAnyRole);
        const auto r = load(c, academy_id, rule_id);
        auto rows = classes::list_rule(c, r.id);
        auto d = classes::details(c, rows);
        std::vector<classes::ClassView> out;
        for (auto& k : rows) {
          // These rules for who counts as staff are the same as in class_view.
          bool staff = caller.is_admin || role == Role::owner || k.professor_id == caller.user_id;
          for (const auto& a : d[k.id].assistants) staff = staff || a.id == caller.user_id;
          const auto id = k.id;
          out.push_back({std::move(k), std::move(d[id]), caller.user_id, staff, std::nullopt});
        }
        return out;
      },
      db::TxMode::read);
}

classes::ClassView open(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id,
                        const std::string& class_date) {
  return db.transaction([&](db::Connection& c) {
    const auto role = academies::require_academy_role(c, caller, academy_id, kAnyRole);
    const auto r = load(c, academy_id, rule_id);
    const auto zone = zone_of(c, academy_id);
    const auto day = classes::local_time(zone, *db::parse_utc(class_date)).day;
    // A day the rule does not produce is refused before anything is stored.
    if (!occurs_on(pattern_of(r, zone), day)) class_date_error();
    return class_view(c, caller, role, store_occurrence(c, r, zone, day));
  });
}

void join(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id,
          const std::optional<std::string>& class_date) {
  // This transaction commits the stored session before classes::join runs in a transaction of its
  // own, so the session stays stored even if the join is refused.
  const auto class_id = db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, kAnyRole);
    const auto r = load(c, academy_id, rule_id);
    const auto zone = zone_of(c, academy_id);
    const auto p = pattern_of(r, zone);
    std::optional<util::Day> day;
    if (class_date) {
      day = classes::local_time(zone, *db::parse_utc(*class_date)).day;
      if (!occurs_on(p, *day)) class_date_error();
    } else {
      day = next_session(p, zone);
      if (!day) class_date_error();
    }
    return store_occurrence(c, r, zone, *day).id;
  });
  // The class's own join rules: membership, canceled, ended, capacity.
  classes::join(db, caller, class_id);
}

classes::ClassView update_class(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                std::int64_t rule_id, std::int64_t class_id, const classes::Changes& changes) {
  // This read transaction only proves the class belongs to this rule. The change itself is made by
  // classes::update.
  db.transaction(
      [&](db::Connection& c) {
        academies::require_academy_role(c, caller, academy_id, kAnyRole);
        load_class(c, load(c, academy_id, rule_id), class_id);
      },
      db::TxMode::read);
  return classes::update(db, caller, class_id, changes);
}

void cancel_class(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id,
                  std::int64_t class_id, const std::string& reason) {
  db.transaction(
      [&](db::Connection& c) {
        academies::require_academy_role(c, caller, academy_id, kAnyRole);
        load_class(c, load(c, academy_id, rule_id), class_id);
      },
      db::TxMode::read);
  classes::cancel(db, caller, class_id, reason);
}

std::vector<Enrolled> auto_enrolled(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                    std::int64_t rule_id) {
  return db.transaction(
      [&](db::Connection& c) {
        academies::require_academy_role(c, caller, academy_id, kAnyRole);
        const auto r = load(c, academy_id, rule_id);
        // Owners and professors may list auto-enrolled members. Changing that list is kept to
        // owners.
        academies::require_academy_role(c, caller, academy_id, {Role::owner, Role::professor});
        return recurrence::auto_enrolled(c, r);
      },
      db::TxMode::read);
}

void add_auto_enrolled(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id,
                       const std::vector<std::int64_t>& user_ids) {
  db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, kAnyRole);
    const auto r = load(c, academy_id, rule_id);
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    for (const auto id : user_ids) {
      // Every id is checked before anything is written, so one non-member rejects the whole list.
      if (!is_member(c, academy_id, id, true)) {
        throw http::ApiError::invalid_fields({{"UserIDs", {{"validation.invalid", {}}}}});
      }
    }
    const auto current = auto_enrolled_ids(c, r.id);
    std::set<std::int64_t> all(current.begin(), current.end());
    all.insert(user_ids.begin(), user_ids.end());
    // Capacity counts the union of current and new ids. With capacity 10, eight current members
    // and three new ids of which one is already current, the union is 10 and the request is
    // accepted.
    if (r.max_capacity && static_cast<std::int64_t>(all.size()) > *r.max_capacity) {
      throw domain::conflict("auto_enroll_full");
    }
    const auto now = db::now_utc();
    for (const auto id : user_ids) {
      add_auto_enrolled(c, r, id);
      for (const auto& k : upcoming_classes(c, r.id, now)) {
        if (k.status == "canceled") continue;
        const auto e = classes::find_enrollment(c, k.id, id);
        // A user already enrolled and not canceled is skipped. A canceled enrolment is enrolled
        // again.
        if (e && e->enrollment_status != "canceled") continue;
        classes::enroll(c, k, id, "auto", k.max_capacity);
      }
    }
  });
}

void remove_auto_enrolled(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                          std::int64_t rule_id, std::int64_t user_id) {
  db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, kAnyRole);
    const auto r = load(c, academy_id, rule_id);
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    recurrence::remove_auto_enrolled(c, r.id, user_id);
    // The user is removed from the rule, and their auto enrolments from now on are canceled.
    cancel_auto_enrolments(c, r.id, user_id, db::now_utc());
  });
}

}  // namespace matwise::recurrence
