/*
 * Applies the academy rules over the store inside database transactions: who may read, list,
 * create, change, join or delete an academy, and what each caller sees. Reads build AcademyView
 * values through view or stored, which add the addresses and then call fill_sports; list batches
 * addresses and sports for many academies at once. Writes check the caller first, then validate
 * sport ids, then write through the store. They return the freshly stored view from the same
 * transaction.
 */
#include "academies/service.hpp"

#include <algorithm>

#include "academies/access.hpp"
#include "academies/join_limit.hpp"
#include "academies/rules.hpp"
#include "addresses/service.hpp"
#include "domain/error.hpp"
#include "http/error.hpp"
#include "invitations/service.hpp"
#include "sports/store.hpp"

namespace matwise::academies {
namespace {

constexpr std::initializer_list<Role> kMembers = {Role::owner, Role::professor, Role::student};

// Only an owner or professor role counts; nullopt and student give false, and the result decides
// whether the join code is shown.
bool manages(std::optional<Role> role) { return role == Role::owner || role == Role::professor; }

// Codes are drawn until one is free; with 31^8 codes a second draw is
// already rare, so running out of attempts means something else is wrong.
std::string free_join_code(db::Connection& c) {
  // Each draw is checked through join_code_taken, which looks at every academy row, deleted ones
  // included.
  for (int attempt = 0; attempt < 20; ++attempt) {
    auto code = make_join_code();
    if (!join_code_taken(c, code)) return code;
  }
  throw std::runtime_error("no free join code after 20 draws");
}

// The sports of the views, whatever their number, in two queries: the links
// of all of them, then the (short) list of sports in the language.
void fill_sports(db::Connection& c, std::vector<AcademyView>& views, std::string_view lang) {
  std::vector<std::int64_t> ids;
  for (const auto& v : views) {
    // Views marked name_only get no sports, so their ids are left out of the query.
    if (!v.name_only) ids.push_back(v.academy.id);
  }
  const auto links = sports_of(c, ids);
  // With no links at all, the sports list is never read.
  if (links.empty()) return;
  const auto all = sports::list_sports(c, lang);
  for (auto& v : views) {
    if (v.name_only) continue;
    // In the sports' own order, as every picker shows them.
    for (const auto& sport : all) {
      // This scan costs views × sports × links comparisons.
      const bool linked = std::any_of(links.begin(), links.end(), [&](const AcademySport& l) {
        return l.academy_id == v.academy.id && l.sport_id == sport.id;
      });
      if (linked) v.sports.push_back(sport);
    }
  }
}

AcademyView view(db::Connection& c, Academy academy, bool show_join_code, std::string_view lang) {
  std::vector<AcademyView> one(1);
  auto& v = one.front();
  // Addresses are read while academy.id is still in the local, before the academy is moved into
  // the view.
  v.addresses = addresses::list(c, academy.id);
  v.academy = std::move(academy);
  v.show_join_code = show_join_code;
  fill_sports(c, one, lang);
  return std::move(one.front());
}

// Every id must name a sport; duplicates were dropped when the body was read.
void check_sports(db::Connection& c, const AcademyChanges& changes) {
  if (!changes.sport_ids || changes.sport_ids->empty()) return;
  // Only ids are compared; the names in the language are not used.
  const auto all = sports::list_sports(c, "fr");
  for (const auto id : *changes.sport_ids) {
    const bool known = std::any_of(all.begin(), all.end(), [&](const sports::Sport& s) { return s.id == id; });
    if (!known) throw http::ApiError::invalid_fields({{"sportIds", {{"validation.invalid", {}}}}});
  }
}

}  // namespace

AcademyView stored(db::Connection& c, std::int64_t id, bool show_join_code, std::string_view lang) {
  auto academy = find(c, id);
  if (!academy) throw domain::not_found();
  return view(c, std::move(*academy), show_join_code, lang);
}

AcademyList list(db::Database& db, const http::Caller& caller, std::int64_t page, std::int64_t per_page,
                 std::string_view lang) {
  return db.transaction(
      [&](db::Connection& c) {
        AcademyList out;
        std::vector<Academy> academies;
        std::vector<Membership> memberships;
        if (caller.is_admin) {
          out.paged = true;
          // Out-of-range input is clamped: page 3 with per_page 500 becomes per_page 100 and
          // offset (3 - 1) × 100 = 200.
          out.page = std::max<std::int64_t>(page, 1);
          out.per_page = std::clamp<std::int64_t>(per_page, 1, kMaxPerPage);
          out.total = count_all(c);
          academies = list_all(c, out.per_page, (out.page - 1) * out.per_page);
        } else {
          academies = list_for_user(c, caller.user_id);
          // Only non-administrators need memberships; for administrators the join code shows
          // through is_admin.
          memberships = memberships_of(c, {caller.user_id});
        }
        std::vector<std::int64_t> ids;
        for (const auto& a : academies) ids.push_back(a.id);
        auto all_addresses = addresses::list_for(c, ids);
        for (auto& a : academies) {
          AcademyView v;
          std::optional<Role> role;
          for (const auto& m : memberships) {
            // Only validated memberships give a role; a pending one leaves role empty, so only
            // ownership can show the code.
            if (m.academy_id == a.id && m.status == "validated") role = role_from_code(m.role);
          }
          v.show_join_code = caller.is_admin || a.owner_id == caller.user_id || manages(role);
          for (const auto& address : all_addresses) {
            if (address.academy_id == a.id) v.addresses.push_back(address);
          }
          v.academy = std::move(a);
          out.items.push_back(std::move(v));
        }
        // The academies were moved into the views above, so fill_sports reads the ids from the
        // views.
        fill_sports(c, out.items, lang);
        return out;
      },
      db::TxMode::read);
}

AcademyView get(db::Database& db, const http::Caller& caller, std::int64_t id, std::string_view lang) {
  return db.transaction(
      [&](db::Connection& c) {
        try {
          const auto role = require_academy_role(c, caller, id, kMembers);
          return stored(c, id, manages(role), lang);
        } catch (const domain::Error& e) {
          // Any error other than not found goes out unchanged.
          if (e.kind() != domain::Error::Kind::not_found) throw;
          // Pending and blocked members may know the name of what they asked to join.
          const auto membership = find_membership(c, id, caller.user_id);
          auto academy = find(c, id);
          // A missing membership, a gone academy or a validated membership rethrows the original
          // not found.
          if (!membership || !academy || membership->status == "validated") throw;
          AcademyView v;
          v.academy = std::move(*academy);
          v.name_only = true;
          return v;
        }
      },
      db::TxMode::read);
}

AcademyView create(db::Database& db, const http::Caller& caller, const AcademyChanges& fields,
                   const std::string& default_time_zone, std::string_view lang) {
  // Checked before the transaction, so a non-administrator causes no database work.
  if (!caller.is_admin) throw domain::forbidden();
  return db.transaction([&](db::Connection& c) {
    check_sports(c, fields);
    NewAcademy n;
    n.fields = fields;
    n.owner_id = caller.user_id;
    n.is_draft = false;
    // Drawn in the same transaction as the insert that stores it.
    n.join_code = free_join_code(c);
    n.time_zone = default_time_zone;
    const auto id = insert(c, n);
    // The creator becomes the validated owner at once, unlike the creator of a draft.
    insert_membership(c, id, caller.user_id, "owner", "validated");
    return stored(c, id, true, lang);
  });
}

AcademyView create_draft(db::Database& db, const http::Caller& caller, const DraftRequest& draft,
                         const std::string& default_time_zone, std::string_view lang) {
  return db.transaction([&](db::Connection& c) {
    check_sports(c, draft.fields);
    NewAcademy n;
    n.fields = draft.fields;
    n.owner_id = caller.user_id;
    n.is_draft = true;
    n.join_code = free_join_code(c);
    n.time_zone = default_time_zone;
    const auto id = insert(c, n);
    // No membership is written here; approve later upserts the owner's membership.
    addresses::add_all(c, id, draft.addresses);
    set_home_academy(c, caller.user_id, id);
    return stored(c, id, true, lang);
  });
}

void join(db::Database& db, std::string_view throttle_key, const http::Caller& caller, const std::string& code, const std::string& address) {
  // The limit is checked before the lookup transaction and outside it.
  join_limit::ensure_allowed(db, throttle_key, caller.user_id, address);
  const bool found = db.transaction([&](db::Connection& c) {
    const auto academy = find_by_join_code(c, code);
    // A draft's code joins nothing until the academy is approved.
    if (!academy || academy->is_draft) return false;
    // Someone the academy invited joins in the invited role at once.
    if (find_membership(c, academy->id, caller.user_id)) throw domain::conflict("already_member");
    const auto invited = invitations::take_pending(c, academy->id, caller.user_id);
    // Without an invitation the role is student and the status pending_for_approval; with one, the
    // role is the invited role and the status validated.
    insert_membership(c, academy->id, caller.user_id, invited.value_or("student"),
                      invited ? "validated" : "pending_for_approval");
    set_home_academy(c, caller.user_id, academy->id);
    return true;
  });
  // Recorded after the transaction returned false rather than threw, so the lookup has already
  // committed and the count is written on its own.
  if (!found) {
    join_limit::record_unknown_code(db, throttle_key, caller.user_id, address);
    throw domain::not_found();
  }
}

AcademyView update(db::Database& db, const http::Caller& caller, std::int64_t id, const AcademyChanges& changes,
                   std::string_view lang) {
  return db.transaction([&](db::Connection& c) {
    // The role check comes before check_sports, so outsiders get their access error rather than a
    // field error.
    require_academy_role(c, caller, id, {Role::owner});
    check_sports(c, changes);
    academies::update(c, id, changes);
    return stored(c, id, true, lang);
  });
}

void remove(db::Database& db, const http::Caller& caller, std::int64_t id) {
  db.transaction([&](db::Connection& c) {
    // No role is enough: members learn they may not, outsiders that there is nothing.
    require_academy_role(c, caller, id, {});
    // The row stays; only deleted_at is set, which find and the list queries filter on.
    soft_delete(c, id);
  });
}

std::optional<AcademyView> view_for_user(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                         bool is_admin, const std::vector<Membership>& memberships,
                                         std::string_view lang) {
  auto academy = find(c, academy_id);
  if (!academy) return std::nullopt;
  const auto m = std::find_if(memberships.begin(), memberships.end(),
                              [&](const Membership& x) { return x.academy_id == academy_id; });
  const bool owns = academy->owner_id == user_id;
  // Past this line, a caller who neither owns the academy nor is an administrator always has a
  // membership, so m may be dereferenced.
  if (!owns && !is_admin && m == memberships.end()) return std::nullopt;
  // A pending or blocked membership gives the name only, as in get.
  if (!owns && !is_admin && m->status != "validated") {
    AcademyView v;
    v.academy = std::move(*academy);
    v.name_only = true;
    return v;
  }
  // Role codes are compared here as stored strings, not through role_from_code.
  const bool show_code = owns || is_admin || (m != memberships.end() && m->status == "validated" &&
                                              (m->role == "owner" || m->role == "professor"));
  return view(c, std::move(*academy), show_code, lang);
}

}  // namespace matwise::academies
