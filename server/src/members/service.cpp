/*
 * Runs each member operation of an academy in its own database transaction, checking the caller's
 * academy role there before reading or writing anything. Listing narrows the requested statuses to
 * what the caller's scope may see, then counts and pages with the same query. The owner actions go
 * through the refusal rules, then rewrite the membership's role and status or the academy's main
 * owner. Managed accounts (status owner_managed) are created, edited and deleted by owners. Login
 * members get a hashed password and a queued verification mail.
 */
#include "members/service.hpp"

#include <algorithm>
#include <chrono>

#include "academies/access.hpp"
#include "auth/crypto.hpp"
#include "auth/mails.hpp"
#include "auth/verification.hpp"
#include "db/time.hpp"
#include "domain/error.hpp"
#include "http/error.hpp"

namespace matwise::members {
namespace {

using academies::Role;

// Turns an absent member into domain::not_found, so every caller below can assume the user is a
// member of this academy in some status.
Member found(db::Connection& c, std::int64_t academy_id, std::int64_t user_id) {
  auto m = find(c, academy_id, user_id);
  if (!m) throw domain::not_found();
  return std::move(*m);
}

// An administrator counts as the main owner here, so the refusal rules treat him as holding every
// owner right.
bool is_main_owner(db::Connection& c, const http::Caller& caller, std::int64_t academy_id) {
  if (caller.is_admin) return true;
  const auto academy = academies::find(c, academy_id);
  return academy && academy->owner_id == caller.user_id;
}

// Packs the facts the refusal rules need about the target: his role and status, whether he is the
// academy's main owner, and whether he is an administrator.
Target target_of(db::Connection& c, const Member& m) {
  const auto academy = academies::find(c, m.membership.academy_id);
  return {m.membership.role, m.membership.status, academy && academy->owner_id == m.user.id, m.user.is_admin};
}

// Only accounts the academy manages are edited, photographed or handed over here.
void require_managed(const Member& m) {
  if (m.membership.status != "owner_managed") throw http::ApiError(400, "not_managed");
}

}  // namespace

// The role check runs before the lookup, so a caller who is not an owner gets that refusal rather
// than a 404 that would tell whether the user is a member.
Member managed_target(db::Connection& c, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id) {
  academies::require_academy_role(c, caller, academy_id, {Role::owner});
  auto m = found(c, academy_id, user_id);
  require_managed(m);
  return m;
}

MemberPage list(db::Database& db, const http::Caller& caller, std::int64_t academy_id, ListQuery query,
                const http::Paging& paging) {
  return db.transaction(
      [&](db::Connection& c) {
        const auto role =
            academies::require_academy_role(c, caller, academy_id, {Role::owner, Role::professor, Role::student});
        // Administrators and owners share the manager scope, professors get their own, and every
        // other role falls to student.
        const auto scope = caller.is_admin || role == Role::owner ? Scope::manager
                           : role == Role::professor              ? Scope::professor
                                                                  : Scope::student;
        // Hidden rows are left out in SQL, so the total counts what the caller sees.
        const auto visible = visible_statuses(scope);
        // An empty request means every visible status. Otherwise any status outside the scope is
        // dropped; if none remain, the store's where() matches nothing, so an out-of-scope filter
        // answers zero rows, not all rows.
        if (query.statuses.empty()) {
          query.statuses = visible;
        } else {
          std::erase_if(query.statuses, [&](const std::string& s) {
            return std::find(visible.begin(), visible.end(), s) == visible.end();
          });
        }
        MemberPage page;
        // Counted with the same narrowed query as the page, so total and items always agree.
        page.total = count(c, academy_id, query);
        page.items = members::list(c, academy_id, query, paging.per_page, paging.offset());
        // Only the student scope loses other members' contact fields; viewer lets the rendering
        // still show a student his own.
        page.with_contact = scope != Scope::student;
        page.viewer = caller.user_id;
        return page;
      },
      db::TxMode::read);
}

academies::Membership act(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                          std::int64_t user_id, Action action) {
  return db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    const auto member = found(c, academy_id, user_id);
    const auto target = target_of(c, member);
    // refusal() decides from the target, the caller's main-owner standing and the current owner
    // count; any answer is thrown before anything is written.
    if (auto refused = refusal(action, target, is_main_owner(c, caller, academy_id), count_owners(c, academy_id))) {
      throw *refused;
    }
    const auto& role = member.membership.role;
    switch (action) {
      case Action::validate:
        academies::set_membership(c, academy_id, user_id, role, "validated");
        // A validated member also gets this academy as his home.
        academies::set_home_academy(c, user_id, academy_id);
        break;
      case Action::block:
        academies::set_membership(c, academy_id, user_id, role, "blocked");
        break;
      case Action::promote:
        academies::set_membership(c, academy_id, user_id, "professor", "validated");
        break;
      case Action::demote:
      case Action::remove_owner:
        academies::set_membership(c, academy_id, user_id, "student", "validated");
        break;
      case Action::add_owner:
        academies::set_membership(c, academy_id, user_id, "owner", "validated");
        break;
      case Action::make_main_owner:
        set_main_owner(c, academy_id, user_id);
        break;
      case Action::exclude:
        // The membership row is gone after this, so the copy read before the delete is returned;
        // the find_membership below would come back empty.
        remove_membership(c, academy_id, user_id);
        return member.membership;
    }
    // Read back after the write, so the answer shows the stored role and status.
    return *academies::find_membership(c, academy_id, user_id);
  });
}

void exclude(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id) {
  act(db, caller, academy_id, user_id, Action::exclude);
}

Member create_managed(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                      const users::ProfileChanges& profile) {
  return db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    users::NewUser u;
    u.first_name = profile.first_name.value_or("");
    u.last_name = profile.last_name.value_or("");
    u.profile = profile;
    // The new account takes the creating owner's language; if that user is not found, NewUser's
    // default stays.
    if (const auto owner = users::find_by_id(c, caller.user_id)) u.lang = owner->lang;
    const auto id = users::insert(c, u);
    academies::insert_membership(c, academy_id, id, "student", "owner_managed");
    academies::set_home_academy(c, id, academy_id);
    return found(c, academy_id, id);
  });
}

Member update_managed(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
                      const users::ProfileChanges& changes) {
  return db.transaction([&](db::Connection& c) {
    managed_target(c, caller, academy_id, user_id);
    users::update_profile(c, user_id, changes);
    return found(c, academy_id, user_id);
  });
}

std::optional<std::string> delete_managed(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                          std::int64_t user_id) {
  return db.transaction([&](db::Connection& c) -> std::optional<std::string> {
    const auto member = managed_target(c, caller, academy_id, user_id);
    // When the account also belongs to another academy, only this membership goes and there is no
    // photo to delete.
    if (has_other_memberships(c, academy_id, user_id)) {
      remove_membership(c, academy_id, user_id);
      return std::nullopt;
    }
    delete_user(c, user_id);
    if (member.user.profile_picture_id) {
      c.execute("DELETE FROM uploads WHERE id = ?", {*member.user.profile_picture_id});
    }
    // The upload row is deleted in the transaction; the stored key is handed back so the file can
    // be removed once the commit has happened.
    return member.user.profile_picture_key;
  });
}

Member create_login_member(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                           const NewLoginMember& member, const std::string& web_app_url) {
  // Rights first, so nobody spends a password hash without them.
  db.transaction([&](db::Connection& c) { academies::require_academy_role(c, caller, academy_id, {Role::owner}); },
                 db::TxMode::read);
  users::NewUser u;
  u.email = member.form.email;
  // Hashing runs between the two transactions, so no write transaction stays open during it.
  u.password_hash = auth::hash_password(member.form.password);
  u.first_name = member.form.profile.first_name.value_or("");
  u.last_name = member.form.profile.last_name.value_or("");
  u.profile = member.form.profile;
  return db.transaction([&](db::Connection& c) {
    // Checked again because the caller's rights may have changed since the first, read-only check.
    academies::require_academy_role(c, caller, academy_id, {Role::owner});
    if (const auto creator = users::find_by_id(c, caller.user_id)) u.lang = creator->lang;
    const auto id = users::insert(c, u);
    academies::insert_membership(c, academy_id, id, member.role, "validated");
    academies::set_home_academy(c, id, academy_id);
    auto created = found(c, academy_id, id);
    // The verification token and its mail are written in the same transaction as the user, so a
    // rollback leaves no mail queued.
    auth::mails::enqueue(c, auth::mails::verification(created.user, auth::verification::create(c, id), web_app_url));
    return created;
  });
}

InactivePage inactive(db::Database& db, const http::Caller& caller, std::int64_t academy_id, int days,
                      const http::Paging& paging) {
  // days counts whole 24-hour periods before now; with days = 30 the cutoff is 720 hours ago,
  // formatted as a UTC string for the store.
  const auto since = db::format_utc(std::chrono::system_clock::now() - std::chrono::hours(24) * days);
  return db.transaction(
      [&](db::Connection& c) {
        academies::require_academy_role(c, caller, academy_id, {Role::owner});
        InactivePage page;
        page.total = count_inactive(c, academy_id, since);
        page.items = members::inactive(c, academy_id, since, paging.per_page, paging.offset());
        return page;
      },
      db::TxMode::read);
}

}  // namespace matwise::members
