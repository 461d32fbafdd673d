#include "academies/service.hpp"

#include <algorithm>

#include "academies/access.hpp"
#include "academies/join_limit.hpp"
#include "academies/rules.hpp"
#include "addresses/service.hpp"
#include "domain/error.hpp"
#include "invitations/service.hpp"

namespace matwise::academies {
namespace {

constexpr std::initializer_list<Role> kMembers = {Role::owner, Role::professor, Role::student};

bool manages(std::optional<Role> role) { return role == Role::owner || role == Role::professor; }

// Codes are drawn until one is free; with 31^8 codes a second draw is
// already rare, so running out of attempts means something else is wrong.
std::string free_join_code(db::Connection& c) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    auto code = make_join_code();
    if (!join_code_taken(c, code)) return code;
  }
  throw std::runtime_error("no free join code after 20 draws");
}

AcademyView view(db::Connection& c, Academy academy, bool show_join_code) {
  AcademyView v;
  v.addresses = addresses::list(c, academy.id);
  v.academy = std::move(academy);
  v.show_join_code = show_join_code;
  return v;
}

AcademyView stored(db::Connection& c, std::int64_t id, bool show_join_code) {
  auto academy = find(c, id);
  if (!academy) throw domain::not_found();
  return view(c, std::move(*academy), show_join_code);
}

}  // namespace

AcademyList list(db::Database& db, const http::Caller& caller, std::int64_t page, std::int64_t per_page) {
  return db.transaction(
      [&](db::Connection& c) {
        AcademyList out;
        std::vector<Academy> academies;
        std::vector<Membership> memberships;
        if (caller.is_admin) {
          out.paged = true;
          out.page = std::max<std::int64_t>(page, 1);
          out.per_page = std::clamp<std::int64_t>(per_page, 1, kMaxPerPage);
          out.total = count_all(c);
          academies = list_all(c, out.per_page, (out.page - 1) * out.per_page);
        } else {
          academies = list_for_user(c, caller.user_id);
          memberships = memberships_of(c, {caller.user_id});
        }
        std::vector<std::int64_t> ids;
        for (const auto& a : academies) ids.push_back(a.id);
        auto all_addresses = addresses::list_for(c, ids);
        for (auto& a : academies) {
          AcademyView v;
          std::optional<Role> role;
          for (const auto& m : memberships) {
            if (m.academy_id == a.id && m.status == "validated") role = role_from_code(m.role);
          }
          v.show_join_code = caller.is_admin || a.owner_id == caller.user_id || manages(role);
          for (const auto& address : all_addresses) {
            if (address.academy_id == a.id) v.addresses.push_back(address);
          }
          v.academy = std::move(a);
          out.items.push_back(std::move(v));
        }
        return out;
      },
      db::TxMode::read);
}

AcademyView get(db::Database& db, const http::Caller& caller, std::int64_t id) {
  return db.transaction(
      [&](db::Connection& c) {
        try {
          const auto role = require_academy_role(c, caller, id, kMembers);
          return stored(c, id, manages(role));
        } catch (const domain::Error& e) {
          if (e.kind() != domain::Error::Kind::not_found) throw;
          // Pending and blocked members may know the name of what they asked to join.
          const auto membership = find_membership(c, id, caller.user_id);
          auto academy = find(c, id);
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
                   const std::string& default_time_zone) {
  if (!caller.is_admin) throw domain::forbidden();
  return db.transaction([&](db::Connection& c) {
    NewAcademy n;
    n.fields = fields;
    n.owner_id = caller.user_id;
    n.is_draft = false;
    n.join_code = free_join_code(c);
    n.time_zone = default_time_zone;
    const auto id = insert(c, n);
    insert_membership(c, id, caller.user_id, "owner", "validated");
    return stored(c, id, true);
  });
}

AcademyView create_draft(db::Database& db, const http::Caller& caller, const DraftRequest& draft,
                         const std::string& default_time_zone) {
  return db.transaction([&](db::Connection& c) {
    NewAcademy n;
    n.fields = draft.fields;
    n.owner_id = caller.user_id;
    n.is_draft = true;
    n.join_code = free_join_code(c);
    n.time_zone = default_time_zone;
    const auto id = insert(c, n);
    addresses::add_all(c, id, draft.addresses);
    set_home_academy(c, caller.user_id, id);
    return stored(c, id, true);
  });
}

void join(db::Database& db, std::string_view throttle_key, const http::Caller& caller, const std::string& code, const std::string& address) {
  join_limit::ensure_allowed(db, throttle_key, caller.user_id, address);
  const bool found = db.transaction([&](db::Connection& c) {
    const auto academy = find_by_join_code(c, code);
    // A draft's code joins nothing until the academy is approved.
    if (!academy || academy->is_draft) return false;
    // Someone the academy invited joins in the invited role at once.
    if (find_membership(c, academy->id, caller.user_id)) throw domain::conflict("already_member");
    const auto invited = invitations::take_pending(c, academy->id, caller.user_id);
    insert_membership(c, academy->id, caller.user_id, invited.value_or("student"),
                      invited ? "validated" : "pending_for_approval");
    set_home_academy(c, caller.user_id, academy->id);
    return true;
  });
  if (!found) {
    join_limit::record_unknown_code(db, throttle_key, caller.user_id, address);
    throw domain::not_found();
  }
}

AcademyView update(db::Database& db, const http::Caller& caller, std::int64_t id, const AcademyChanges& changes) {
  return db.transaction([&](db::Connection& c) {
    require_academy_role(c, caller, id, {Role::owner});
    academies::update(c, id, changes);
    return stored(c, id, true);
  });
}

void remove(db::Database& db, const http::Caller& caller, std::int64_t id) {
  db.transaction([&](db::Connection& c) {
    // No role is enough: members learn they may not, outsiders that there is nothing.
    require_academy_role(c, caller, id, {});
    soft_delete(c, id);
  });
}

std::optional<AcademyView> view_for_user(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                         bool is_admin, const std::vector<Membership>& memberships) {
  auto academy = find(c, academy_id);
  if (!academy) return std::nullopt;
  const auto m = std::find_if(memberships.begin(), memberships.end(),
                              [&](const Membership& x) { return x.academy_id == academy_id; });
  const bool owns = academy->owner_id == user_id;
  if (!owns && !is_admin && m == memberships.end()) return std::nullopt;
  if (!owns && !is_admin && m->status != "validated") {
    AcademyView v;
    v.academy = std::move(*academy);
    v.name_only = true;
    return v;
  }
  const bool show_code = owns || is_admin || (m != memberships.end() && m->status == "validated" &&
                                              (m->role == "owner" || m->role == "professor"));
  return view(c, std::move(*academy), show_code);
}

}  // namespace matwise::academies
