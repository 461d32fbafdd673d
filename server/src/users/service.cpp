#include "users/service.hpp"

#include "academies/service.hpp"
#include "domain/error.hpp"

namespace matwise::users {

Account with_extras(db::Connection& c, User user) {
  Account account;
  account.memberships = academies::memberships_of(c, {user.id});
  if (user.home_academy_id) {
    account.academy =
        academies::view_for_user(c, *user.home_academy_id, user.id, user.is_admin, account.memberships);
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
  if (user_id != caller.user_id && !caller.is_admin) throw domain::forbidden();
  return db.transaction([&](db::Connection& c) {
    if (!find_by_id(c, user_id)) throw domain::not_found();
    update_profile(c, user_id, changes);
    return with_extras(c, *find_by_id(c, user_id));
  });
}

}  // namespace matwise::users
