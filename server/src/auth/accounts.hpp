#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.hpp"
#include "users/store.hpp"

// Accounts made by the operator rather than by sign-up.
namespace matwise::auth::accounts {

// Why a password is too weak for an administrator, or nothing when it is
// fine: 12 to 128 characters with a capital, a small letter, a digit and a
// sign.
std::optional<std::string> admin_password_problem(std::string_view password);

// A random password that meets the administrator rule ("Xk4m-…").
std::string generate_password();

// A verified account made from `user` with this password; raises
// domain::conflict("email_in_use") when the address is taken.
std::int64_t create_verified(db::Connection& c, users::NewUser user, std::string_view password);

}  // namespace matwise::auth::accounts
