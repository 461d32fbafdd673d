#pragma once

#include <cstdint>

#include <optional>
#include <string>
#include <vector>

#include "academies/json.hpp"
#include "db/database.hpp"
#include "http/context.hpp"
#include "users/rules.hpp"
#include "users/store.hpp"

// Who may read and change which account.
namespace matwise::users {

// A User record with what is derived from the user's memberships.
struct Account {
  User user;
  std::vector<academies::Membership> memberships;  // the wire user_roles
  std::optional<academies::AcademyView> academy;   // the home academy, as the user sees it
};

// Loads the extras of a user in the caller's transaction: the memberships
// in one query, then the home academy.
Account with_extras(db::Connection& c, User user);

// The caller's own account.
Account own_account(db::Database& db, const http::Caller& caller);

// A profile is changed by its owner or an administrator. Account fields
// (e-mail, password, role, administrator flag, e-mail state) have their own
// procedures and are not part of ProfileChanges.
Account update_profile(db::Database& db, const http::Caller& caller, std::int64_t user_id, const ProfileChanges& changes);

// An account as another caller may see it: the contact fields only for
// the user, administrators and owners of an academy the user belongs to.
struct Visible {
  Account account;
  bool with_contact = false;
};
Visible get(db::Database& db, const http::Caller& caller, std::int64_t user_id);

struct AccountPage {
  std::vector<Account> items;
  std::int64_t total = 0;
};
// Every live account, for administrators (403 for anyone else).
AccountPage list(db::Database& db, const http::Caller& caller, const std::string& search, std::int64_t page,
                 std::int64_t per_page);

// How the caller and the user meet in academies, in the caller's transaction.
Relation relation(db::Connection& c, const http::Caller& caller, std::int64_t user_id);

// Administrators only. The main owner of a live academy hands it over
// first (409 owns_academy); nobody deletes their own account here. Answers
// the key of the photo file to remove.
std::optional<std::string> remove(db::Database& db, const http::Caller& caller, std::int64_t user_id);

// The caller's own account, on the same terms (the tombstone of a deleted
// account keeps the academies' history of attendance and payments).
std::optional<std::string> remove_own(db::Database& db, const http::Caller& caller);

}  // namespace matwise::users
