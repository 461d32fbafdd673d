#include "users/service.hpp"

#include "domain/error.hpp"

namespace matwise::users {

User own_account(db::Database& db, const http::Caller& caller) {
  auto user = db.transaction([&](db::Connection& c) { return find_by_id(c, caller.user_id); }, db::TxMode::read);
  // The token resolver already refuses deleted accounts; this is the race
  // where the account went between the two reads.
  if (!user) throw domain::not_found();
  return *user;
}

User update_profile(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                    const ProfileChanges& changes) {
  if (user_id != caller.user_id && !caller.is_admin) throw domain::forbidden();
  return db.transaction([&](db::Connection& c) {
    if (!find_by_id(c, user_id)) throw domain::not_found();
    update_profile(c, user_id, changes);
    return *find_by_id(c, user_id);
  });
}

}  // namespace matwise::users
