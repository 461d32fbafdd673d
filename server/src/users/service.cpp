/*
 * Applies the access rules for reading, editing, listing and deleting accounts on top of the
 * store. Each public function opens its own transaction. relation and the rule functions decide
 * rights, and with_extras attaches memberships and the home academy. Deletion goes through
 * tombstone, which returns the photo key for the caller to remove after commit.
 */
#include "users/service.hpp"

#include "academies/service.hpp"
#include "domain/error.hpp"
#include "users/rules.hpp"

namespace matwise::users {

Account with_extras(db::Connection& c, User user) {
  Account account;
  account.memberships = academies::memberships_of(c, {user.id});
  if (user.home_academy_id) {
    // Memberships are loaded first because view_for_user takes them along with the user's fields;
    // the user is moved into the account only afterwards.
    account.academy = academies::view_for_user(c, *user.home_academy_id, user.id, user.is_admin,
                                               account.memberships, user.lang);
  }
  account.user = std::move(user);
  return account;
}

Account own_account(db::Database& db, const http::Caller& caller) {
  return db.transaction(
      [&](db::Connection& c) {
        auto user = find_by_id(c, caller.user_id);
        // The token resolver already refuses deleted accounts; this is the race
        // where the account went between the two reads.
        if (!user) throw domain::not_found();
        return with_extras(c, std::move(*user));
      },
      db::TxMode::read);
}

Account update_profile(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                    const ProfileChanges& changes) {
  // Rights are settled before opening a transaction, since only existence needs the database.
  if (user_id != caller.user_id && !caller.is_admin) throw domain::forbidden();
  return db.transaction([&](db::Connection& c) {
    if (!find_by_id(c, user_id)) throw domain::not_found();
    update_profile(c, user_id, changes);
    // The user is read again after the write so the returned account shows the updated values.
    return with_extras(c, *find_by_id(c, user_id));
  });
}

namespace {

// How the caller and the user meet in academies: the caller's validated
// memberships against any membership of the user.
constexpr const char* kShared = R"(
  SELECT mc.role AS caller_role, mt.status AS user_status
  FROM academy_memberships mc
  JOIN academy_memberships mt ON mt.academy_id = mc.academy_id AND mt.user_id = ?
  JOIN academies a ON a.id = mc.academy_id AND a.deleted_at IS NULL
  WHERE mc.user_id = ? AND mc.status = 'validated')";

}  // namespace

Relation relation(db::Connection& c, const http::Caller& caller, std::int64_t user_id) {
  Relation r;
  r.self = caller.user_id == user_id;
  r.admin = caller.is_admin;
  // Each row is one live academy where the caller is validated and the user has any membership,
  // and the flags accumulate over all rows.
  for (const auto& row : c.query(kShared, {user_id, caller.user_id})) {
    const auto& role = row.text("caller_role");
    const auto& status = row.text("user_status");
    const bool fellow = status == "validated" || status == "owner_managed";
    // Owners also see who asked to join; the teaching team sees its members.
    if (role == "owner" || (role == "professor" && fellow)) r.manager = true;
    if (fellow) r.member = true;
    // An owner row whose user is pending sets manager only. An owner_managed user sets manager,
    // member and keeper. A professor with a pending user sets nothing.
    if (role == "owner" && status == "owner_managed") r.keeper = true;
  }
  return r;
}

Visible get(db::Database& db, const http::Caller& caller, std::int64_t user_id) {
  return db.transaction(
      [&](db::Connection& c) {
        auto user = find_by_id(c, user_id);
        if (!user) throw domain::not_found();
        const auto seen = visibility(relation(c, caller, user_id));
        if (seen == Visibility::none) throw domain::not_found();
        Visible v{with_extras(c, std::move(*user)), seen == Visibility::full};
        // The academy is shown as that user sees it; its join code is not for visitors.
        if (user_id != caller.user_id && !caller.is_admin && v.account.academy) {
          v.account.academy->show_join_code = false;
        }
        return v;
      },
      db::TxMode::read);
}

AccountPage list(db::Database& db, const http::Caller& caller, const std::string& search, std::int64_t page,
                 std::int64_t per_page) {
  if (!caller.is_admin) throw domain::forbidden();
  return db.transaction(
      [&](db::Connection& c) {
        AccountPage out;
        out.total = count_live(c, search);
        // Pages start at 1: page 3 with 20 per page skips 40 rows.
        auto users = list_live(c, search, per_page, (page - 1) * per_page);
        std::vector<std::int64_t> ids;
        for (const auto& u : users) ids.push_back(u.id);
        // One query for the page's memberships, never one per user.
        const auto memberships = academies::memberships_of(c, ids);
        for (auto& u : users) {
          Account a;
          // Memberships are matched to users in memory from that single list.
          for (const auto& m : memberships) {
            if (m.user_id == u.id) a.memberships.push_back(m);
          }
          a.user = std::move(u);
          out.items.push_back(std::move(a));
        }
        return out;
      },
      db::TxMode::read);
}

namespace {

std::optional<std::string> tombstone(db::Connection& c, std::int64_t user_id) {
  if (!find_by_id(c, user_id)) throw domain::not_found();
  // Checked before soft_delete runs, so on conflict none of its deletions have been issued.
  if (c.query_one("SELECT id FROM academies WHERE owner_id = ? AND deleted_at IS NULL", {user_id})) {
    throw domain::conflict("owns_academy");
  }
  return soft_delete(c, user_id);
}

}  // namespace

std::optional<std::string> remove(db::Database& db, const http::Caller& caller, std::int64_t user_id) {
  if (!caller.is_admin) throw domain::forbidden();
  // Refused before any query; a self-deletion goes through remove_own instead.
  if (user_id == caller.user_id) throw domain::conflict("cannot_delete_self");
  return db.transaction([&](db::Connection& c) { return tombstone(c, user_id); });
}

std::optional<std::string> remove_own(db::Database& db, const http::Caller& caller) {
  // There is no administrator check, so any caller may remove their own account, on the same
  // ownership condition.
  return db.transaction([&](db::Connection& c) { return tombstone(c, caller.user_id); });
}

}  // namespace matwise::users
