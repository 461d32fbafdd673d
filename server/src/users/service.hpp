#pragma once

#include <cstdint>

#include "db/database.hpp"
#include "http/context.hpp"
#include "users/store.hpp"

// Who may read and change which account.
namespace matwise::users {

// The caller's own account.
User own_account(db::Database& db, const http::Caller& caller);

// A profile is changed by its owner or an administrator. Account fields
// (e-mail, password, role, administrator flag, e-mail state) have their own
// procedures and are not part of ProfileChanges.
User update_profile(db::Database& db, const http::Caller& caller, std::int64_t user_id, const ProfileChanges& changes);

}  // namespace matwise::users
