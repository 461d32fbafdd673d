/*
 * Reads and writes a user's physical condition, each in one transaction where require settles the
 * caller's rights first and stored then reads the row back.
 */
#include "users/condition.hpp"

#include "domain/error.hpp"
#include "users/service.hpp"

namespace matwise::users {
namespace {

// The caller's rights on the user's condition, settled before anything is read or written.
void require(db::Connection& c, const http::Caller& caller, std::int64_t user_id, bool write) {
  if (!find_by_id(c, user_id)) throw domain::not_found();
  const auto r = relation(c, caller, user_id);
  // With no shared academy the answer is 404, not 403, so the user's existence is not revealed; a
  // keeper passes on to the write check.
  if (visibility(r) == Visibility::none && !r.keeper) throw domain::not_found();
  if (!(write ? may_write_condition(r) : may_read_condition(r))) throw domain::forbidden();
}

Condition stored(db::Connection& c, std::int64_t user_id) {
  const auto user = find_by_id(c, user_id);
  return {user->condition, user->condition_description};
}

}  // namespace

Condition get_condition(db::Database& db, const http::Caller& caller, std::int64_t user_id) {
  return db.transaction(
      [&](db::Connection& c) {
        require(c, caller, user_id, false);
        return stored(c, user_id);
      },
      db::TxMode::read);
}

Condition set_condition(db::Database& db, const http::Caller& caller, std::int64_t user_id, const Condition& value) {
  return db.transaction([&](db::Connection& c) {
    require(c, caller, user_id, true);
    users::set_condition(c, user_id, value.condition, value.description);
    // The row is read back rather than echoed: a description sent without a condition is stored as
    // NULL and comes back absent.
    return stored(c, user_id);
  });
}

}  // namespace matwise::users
