/*
 * Carries out each class operation inside one database transaction, with reads opened in
 * TxMode::read. Most operations load the row first, so an unknown id answers not found, then build
 * a Viewer through see and test the right the operation needs. Only then do they change the stored
 * row or build ClassView and Page results. Lists go through page_of, which fetches details and
 * rating flags for a whole page in one batch each. update gathers field errors against an
 * in-memory copy of the row and stores nothing until every check has passed.
 */
#include "classes/service.hpp"

#include <chrono>

#include <nlohmann/json.hpp>

#include "academies/access.hpp"
#include "academies/store.hpp"
#include "classes/rules.hpp"
#include "classes/zone.hpp"
#include "db/time.hpp"
#include "domain/error.hpp"
#include "http/error.hpp"
#include "materials/service.hpp"

namespace matwise::classes {
namespace {

using academies::Role;

// Handed to require_academy_role wherever any of the three roles may pass.
constexpr std::initializer_list<Role> kAnyRole = {Role::owner, Role::professor, Role::student};

// The caller's standing towards one class.
struct Viewer {
  std::int64_t user_id = 0;
  bool is_admin = false;
  // Holds the default only until see fills it from require_academy_role.
  Role role = Role::student;
  bool teaching = false;  // the class's professor or one of its assistants

  // Administrators rank as owners for every right built on this, and so for manager and
  // team_or_owner too.
  bool owner() const { return is_admin || role == Role::owner; }
  // Edit, move, enrol others, assistants: the academy's staff.
  bool manager() const { return owner() || role == Role::professor; }
  // Cancel, reactivate, notes, and what only staff may read of the students.
  bool team_or_owner() const { return owner() || teaching; }
};

// Most operations start here, so a missing id fails with not_found before any rights check runs.
ClassRow load(db::Connection& c, std::int64_t id) {
  auto k = find(c, id);
  if (!k) throw domain::not_found();
  return *k;
}

// Callers that discard the result (remove, join, leave, assistants) call it for the academy-role
// requirement it applies.
Viewer see(db::Connection& c, const http::Caller& caller, const ClassRow& k) {
  Viewer v;
  v.user_id = caller.user_id;
  v.is_admin = caller.is_admin;
  v.role = academies::require_academy_role(c, caller, k.academy_id, kAnyRole);
  v.teaching = k.professor_id == caller.user_id || is_assistant(c, k.id, caller.user_id);
  return v;
}

// The batch helpers are called with this one class; need_rating is whether its id is in the
// returned set, and member_status stays empty.
ClassView view_of(db::Connection& c, const Viewer& v, ClassRow k) {
  const auto id = k.id;
  auto d = details(c, {k});
  const bool to_rate = materials::classes_to_rate(c, {id}, v.user_id).count(id) > 0;
  return {std::move(k), std::move(d[id]), v.user_id, v.team_or_owner(), std::nullopt, to_rate};
}

// A class counts as ended once start plus duration is past, e.g. a start at 18:00 with 90 minutes
// ends at 19:30. An unparsable start never counts as ended.
bool ended(const ClassRow& k) {
  const auto start = db::parse_utc(k.event_start());
  return start && *start + std::chrono::minutes(k.duration_min) < std::chrono::system_clock::now();
}

// Throws a single invalid-field error under the given request field name.
void field_error(const char* field) {
  throw http::ApiError::invalid_fields({{field, {{"validation.invalid", {}}}}});
}

// Only memberships in status "validated" pass by default; managed_too also admits "owner_managed".
// Both callers here use the default.
bool validated_member(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, bool managed_too = false) {
  const auto m = academies::find_membership(c, academy_id, user_id);
  return m && (m->status == "validated" || (managed_too && m->status == "owner_managed"));
}

// Days are taken in the academy's time zone, or UTC when the academy is not found. The upper bound
// is local midnight of the day after `to`, so that whole last day is covered; without bounds the
// wide defaults apply.
Period period_of(db::Connection& c, std::int64_t academy_id, const DayRange& days) {
  const auto academy = academies::find(c, academy_id);
  const auto zone = academy ? academy->time_zone : std::string("UTC");
  Period p{"0001-01-01T00:00:00.000Z", "9999-12-31T23:59:59.999Z"};
  // Bounds far outside any class's life (a picker's "no limit") are no bounds.
  if (days.from && days.from->year >= 1900) p.from = db::format_utc(local_day_start(zone, *days.from));
  if (days.to && days.to->year < 3000) p.to = db::format_utc(local_day_start(zone, next_day(*days.to)));
  return p;
}

// Items keep the order of `rows`, one per row, which list_member relies on to pair statuses by
// index.
Page page_of(db::Connection& c, const http::Caller& caller, std::vector<ClassRow> rows, std::int64_t total,
             bool staff_view) {
  auto d = details(c, rows);
  std::vector<std::int64_t> ids;
  for (const auto& k : rows) ids.push_back(k.id);
  const auto to_rate = materials::classes_to_rate(c, ids, caller.user_id);
  Page page;
  page.total = total;
  for (auto& k : rows) {
    // A list shows each class as its teaching team sees it when the caller is in it.
    bool team = staff_view;
    // Without a page-wide staff view, each class is staff-visible only to its own professor or
    // assistants.
    if (!team) {
      const auto& det = d[k.id];
      team = k.professor_id == caller.user_id;
      for (const auto& a : det.assistants) team = team || a.id == caller.user_id;
    }
    // The details are moved out only after the team check above has read their assistants.
    page.items.push_back({k, std::move(d[k.id]), caller.user_id, team, std::nullopt, to_rate.count(k.id) > 0});
  }
  return page;
}

}  // namespace

ClassView get(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  return db.transaction(
      [&](db::Connection& c) {
        auto k = load(c, class_id);
        return view_of(c, see(c, caller, k), std::move(k));
      },
      db::TxMode::read);
}

// Only administrators and owners get the page-wide staff view; a professor sees staff fields only
// on classes he teaches. The total is counted with the same period and rated_only, so it matches
// the rows.
Page list_academy(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const DayRange& days,
                  const http::Paging& paging, bool rated_only) {
  return db.transaction(
      [&](db::Connection& c) {
        const auto role = academies::require_academy_role(c, caller, academy_id, kAnyRole);
        const auto period = period_of(c, academy_id, days);
        auto rows = classes::list_academy(c, academy_id, period, paging.per_page, paging.offset(), rated_only);
        const auto total = count_academy(c, academy_id, period, rated_only);
        return page_of(c, caller, std::move(rows), total, caller.is_admin || role == Role::owner);
      },
      db::TxMode::read);
}

Page list_all(db::Database& db, const http::Caller& caller, const http::Paging& paging) {
  // Refused before any transaction opens; administrators then see every item as staff.
  if (!caller.is_admin) throw domain::forbidden();
  return db.transaction(
      [&](db::Connection& c) {
        auto rows = classes::list_all(c, paging.per_page, paging.offset());
        return page_of(c, caller, std::move(rows), count_all(c), true);
      },
      db::TxMode::read);
}

Page list_member(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
                 const MemberFilter& filter, const http::Paging& paging) {
  return db.transaction(
      [&](db::Connection& c) {
        // A member's history is his own, his academy's staff's and the administrators'.
        const auto role = academies::require_academy_role(c, caller, academy_id, kAnyRole);
        // Any role other than student counts as staff here.
        const bool staff = caller.is_admin || role != Role::student;
        if (!staff && user_id != caller.user_id) throw domain::forbidden();
        UserFilter f{period_of(c, academy_id, filter.days), filter.status, filter.exclude_booked, filter.sport_id};
        auto found = list_user(c, academy_id, user_id, f, paging.per_page, paging.offset());
        std::vector<ClassRow> rows;
        for (const auto& u : found) rows.push_back(u.row);
        auto page = page_of(c, caller, std::move(rows), count_user(c, academy_id, user_id, f),
                            caller.is_admin || role == Role::owner);
        // Indexes line up because page_of pushes exactly one item per row, in order.
        for (std::size_t i = 0; i < found.size(); ++i) page.items[i].member_status = found[i].status;
        return page;
      },
      db::TxMode::read);
}

// Managers may edit, but a professor outside the class's teaching team cannot cancel through it.
// Each change is applied to the loaded copy and its fault recorded, so one failed request reports
// every bad field at once.
ClassView update(db::Database& db, const http::Caller& caller, std::int64_t class_id, const Changes& ch) {
  return db.transaction([&](db::Connection& c) {
    auto k = load(c, class_id);
    const auto v = see(c, caller, k);
    if (!v.manager()) throw domain::forbidden();
    // Canceling through the update is still the teaching team's and the owners' alone.
    if (ch.status == "canceled" && k.status != "canceled" && !v.team_or_owner()) throw domain::forbidden();
    http::FieldErrors errors;
    const auto bad = [&](const char* field) { errors[field].push_back({"validation.invalid", {}}); };
    if (ch.title) k.title = *ch.title;
    if (ch.description) k.description = *ch.description;
    if (ch.professor_id) {
      const auto& p = *ch.professor_id;
      // A null professor clears the field unchecked; a given id must belong to a validated,
      // non-student member of the class's academy.
      const auto m = p ? academies::find_membership(c, k.academy_id, *p) : std::nullopt;
      if (p && !(m && m->status == "validated" && m->role != "student")) bad("professor_id");
      k.professor_id = p;
    }
    if (ch.address_id) {
      // A null address or sport clears the field; a given id must exist, and an address must also
      // belong to the class's academy.
      if (*ch.address_id && !addresses::find(c, k.academy_id, **ch.address_id)) bad("address_id");
      k.address_id = *ch.address_id;
    }
    if (ch.sport_id) {
      if (*ch.sport_id && !c.query_one("SELECT 1 AS x FROM sports WHERE id = ?", {**ch.sport_id})) bad("sport_id");
      k.sport_id = *ch.sport_id;
    }
    if (ch.max_capacity) k.max_capacity = *ch.max_capacity;
    if (ch.difficulty) k.difficulty = *ch.difficulty;
    if (ch.duration_min) k.duration_min = *ch.duration_min;
    if (ch.need_subscription) k.need_subscription = *ch.need_subscription;
    if (ch.required_materials) k.required_materials = nlohmann::json(*ch.required_materials).dump();

    // original_date is never changed here; it is only the reference that decides whether a
    // requested date is a move.
    const auto moved = reschedule(k.original_date, {k.status, k.actual_date}, {ch.actual_date, ch.status});
    if (moved.bad_field) errors[*moved.bad_field].push_back({"validation.invalid", {}});
    // Field errors take precedence, so a canceled class is answered with a conflict only when
    // every other field was valid.
    if (moved.refused && errors.empty()) throw domain::conflict(*moved.refused);
    // A class newly canceled through an update has no reason; only cancel stores one.
    if (moved.schedule.status == "canceled" && k.status != "canceled") k.cancel_reason = std::nullopt;
    k.status = moved.schedule.status;
    k.actual_date = moved.schedule.actual_date;
    // The row has not been written yet, so throwing here leaves it as stored.
    if (!errors.empty()) throw http::ApiError::invalid_fields(errors);
    // Ids that are not the academy's: the form's choices went stale.
    const materials::ClassLinks links{ch.materials, ch.material_tag_ids};
    materials::check_class_links(c, k.academy_id, links, errors);
    // Link faults are raised as ApiError::validation, a different error from the invalid-field
    // ones above.
    if (!errors.empty()) throw http::ApiError::validation(errors);
    // The row is stored before its material links are rewritten.
    classes::update(c, k);
    materials::write_class_links(c, k.academy_id, k.id, links);
    return view_of(c, v, std::move(k));
  });
}

void remove(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  db.transaction([&](db::Connection& c) {
    const auto k = load(c, class_id);
    see(c, caller, k);
    // The admin check comes after load and see, so an unknown id answers not_found first.
    if (!caller.is_admin) throw domain::forbidden();
    classes::remove(c, k.id);
  });
}

void cancel(db::Database& db, const http::Caller& caller, std::int64_t class_id, const std::string& reason) {
  db.transaction([&](db::Connection& c) {
    auto k = load(c, class_id);
    if (!see(c, caller, k).team_or_owner()) throw domain::forbidden();
    // Canceling twice is a silent no-op; an empty reason is stored as none.
    if (k.status == "canceled") return;
    if (ended(k)) throw domain::conflict("class_ended");
    k.status = "canceled";
    k.cancel_reason = reason.empty() ? std::nullopt : std::optional<std::string>(reason);
    classes::update(c, k);
  });
}

void reactivate(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  db.transaction([&](db::Connection& c) {
    auto k = load(c, class_id);
    if (!see(c, caller, k).team_or_owner()) throw domain::forbidden();
    // Reactivating a class that is not canceled is a silent no-op.
    if (k.status != "canceled") return;
    if (ended(k)) throw domain::conflict("class_ended");
    // A class canceled after a move keeps its new date, so it comes back moved.
    k.status = k.actual_date ? "moved" : "normal";
    k.cancel_reason = std::nullopt;
    classes::update(c, k);
  });
}

void join(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  db.transaction([&](db::Connection& c) {
    const auto k = load(c, class_id);
    see(c, caller, k);
    // An "owner_managed" membership cannot self-enrol; only "validated" passes. The checks then
    // run in order: canceled, ended, capacity. A false result from enroll is answered as
    // class_full.
    if (!validated_member(c, k.academy_id, caller.user_id)) throw domain::forbidden("member_not_validated");
    if (k.status == "canceled") throw domain::conflict("class_canceled");
    if (ended(k)) throw domain::conflict("class_ended");
    // need_subscription is stored but not checked yet: the products that
    // would cover the class do not exist in this server so far.
    if (!enroll(c, k, caller.user_id, "self", k.max_capacity)) throw domain::conflict("class_full");
  });
}

void leave(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  db.transaction([&](db::Connection& c) {
    const auto k = load(c, class_id);
    see(c, caller, k);
    const auto e = find_enrollment(c, k.id, caller.user_id);
    // Leaving with no active enrollment does nothing and is tested before the end check, so it
    // never conflicts.
    if (!e || e->enrollment_status == "canceled") return;
    if (ended(k)) throw domain::conflict("class_ended");
    cancel_enrollment(c, k.id, caller.user_id);
  });
}

void enroll_member(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
                   std::int64_t class_id) {
  db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, {Role::owner, Role::professor});
    const auto k = load(c, class_id);
    // A class from another academy answers not_found, so the path's academy must be the class's
    // own.
    if (k.academy_id != academy_id) throw domain::not_found();
    const auto m = academies::find_membership(c, academy_id, user_id);
    if (!m) throw domain::not_found();
    // Unlike join, "owner_managed" members qualify, and no ended check applies.
    if (m->status != "validated" && m->status != "owner_managed") throw domain::conflict("member_not_validated");
    if (k.status == "canceled") throw domain::conflict("class_canceled");
    // Staff may seat a member beyond the capacity.
    enroll(c, k, user_id, "staff", std::nullopt);
  });
}

std::vector<Person> assistants(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  return db.transaction(
      [&](db::Connection& c) {
        const auto k = load(c, class_id);
        see(c, caller, k);
        // Any role in the class's academy may read the assistants.
        return std::move(details(c, {k})[k.id].assistants);
      },
      db::TxMode::read);
}

void add_assistants(db::Database& db, const http::Caller& caller, std::int64_t class_id,
                    const std::vector<std::int64_t>& user_ids, const char* field) {
  db.transaction([&](db::Connection& c) {
    const auto k = load(c, class_id);
    if (!see(c, caller, k).manager()) throw domain::forbidden();
    // Every id is checked before any is added, so one bad id adds none. `field` names the request
    // field that the error is reported under.
    for (const auto id : user_ids) {
      if (!validated_member(c, k.academy_id, id)) field_error(field);
      if (k.professor_id == id) throw domain::conflict("assistant_is_professor");
    }
    for (const auto id : user_ids) add_assistant(c, k, id);
  });
}

void remove_assistant(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t user_id) {
  db.transaction([&](db::Connection& c) {
    const auto k = load(c, class_id);
    if (!see(c, caller, k).manager()) throw domain::forbidden();
    // Any manager may remove any assistant of the class.
    classes::remove_assistant(c, k.id, user_id);
  });
}

Note save_own_note(db::Database& db, const http::Caller& caller, std::int64_t class_id, const std::string& text) {
  return db.transaction([&](db::Connection& c) {
    const auto k = load(c, class_id);
    if (!see(c, caller, k).team_or_owner()) throw domain::forbidden();
    // upsert_own_note returns the note's id, and the note is read back to return its stored form.
    return *find_note(c, k.id, upsert_own_note(c, k, caller.user_id, text));
  });
}

Note save_note(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t note_id,
               const std::string& text) {
  return db.transaction([&](db::Connection& c) {
    const auto k = load(c, class_id);
    const auto v = see(c, caller, k);
    if (!v.team_or_owner()) throw domain::forbidden();
    const auto note = find_note(c, k.id, note_id);
    if (!note) throw domain::not_found();
    // Beyond the team-or-owner right, only the note's author may change it, unless the caller
    // ranks as owner. A note from another class is not found.
    if (note->created_by != caller.user_id && !v.owner()) throw domain::forbidden();
    update_note(c, note_id, caller.user_id, text);
    return *find_note(c, k.id, note_id);
  });
}

void remove_note(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t note_id) {
  db.transaction([&](db::Connection& c) {
    const auto k = load(c, class_id);
    const auto v = see(c, caller, k);
    if (!v.team_or_owner()) throw domain::forbidden();
    const auto note = find_note(c, k.id, note_id);
    if (!note) throw domain::not_found();
    // The same author-or-owner rule as save_note applies to deleting.
    if (note->created_by != caller.user_id && !v.owner()) throw domain::forbidden();
    classes::remove_note(c, note_id);
  });
}

Video add_video(db::Database& db, const http::Caller& caller, std::int64_t class_id, const std::string& title,
                const std::string& url) {
  return db.transaction([&](db::Connection& c) {
    const auto k = load(c, class_id);
    const auto v = see(c, caller, k);
    // This reduces to manager or teaching team, since team_or_owner adds nothing beyond these two.
    if (!v.manager() && !v.teaching) throw domain::forbidden();
    // The result is built from the inputs and the new id, not read back.
    return Video{classes::add_video(c, k, title, url), k.id, title, url};
  });
}

}  // namespace matwise::classes
