/*
 * Creates reset links through links with the one-hour validity, and writes a new password hash.
 */
#include "auth/password_reset.hpp"

#include "db/time.hpp"

namespace matwise::auth::password_reset {
namespace {

constexpr const char* kSetPassword =
    "UPDATE users SET password_hash = ?, email_status = 'verified', updated_at = ? WHERE id = ?";

}  // namespace

links::Link create(db::Connection& c, std::int64_t user_id) {
  return links::create(c, user_id, links::kResetPassword, kValidFor);
}

void set_password(db::Connection& c, std::int64_t user_id, const std::string& password_hash) {
  // The same UPDATE marks the address verified and stamps updated_at.
  c.execute(kSetPassword, {password_hash, db::now_utc(), user_id});
}

}  // namespace matwise::auth::password_reset
