/*
 * Enforces access and the one-primary rule around the address store. Each public call runs one
 * transaction on the Database and checks the caller's academy role before any read or write, so a
 * throw inside it rolls back. Here the flag is only ever turned on through make_primary: inserts
 * store is_primary false, and the store's update does not write the column. add_all runs inside a
 * transaction the caller already holds.
 */
#include "addresses/service.hpp"

#include "academies/access.hpp"
#include "domain/error.hpp"

namespace matwise::addresses {
namespace {

using academies::Role;

// Any member role may read; writes need the owner role.
constexpr std::initializer_list<Role> kMembers = {Role::owner, Role::professor, Role::student};
constexpr std::initializer_list<Role> kManagers = {Role::owner};

// A missing address, or one belonging to another academy, becomes not_found.
Address existing(db::Connection& c, std::int64_t academy_id, std::int64_t id) {
  auto address = find(c, academy_id, id);
  if (!address) throw domain::not_found();
  return *address;
}

}  // namespace

std::vector<Address> list(db::Database& db, const http::Caller& caller, std::int64_t academy_id) {
  return db.transaction(
      [&](db::Connection& c) {
        academies::require_academy_role(c, caller, academy_id, kMembers);
        return list(c, academy_id);
      },
      db::TxMode::read);
}

Address get(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id) {
  return db.transaction(
      [&](db::Connection& c) {
        academies::require_academy_role(c, caller, academy_id, kMembers);
        return existing(c, academy_id, id);
      },
      db::TxMode::read);
}

Address create(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const AddressFields& fields) {
  return db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, kManagers);
    // first is decided before the insert, while the academy has no address yet; checked
    // afterwards, the new row would be its own oldest.
    const bool first = !oldest(c, academy_id);
    auto stored = fields;
    // The row is stored unflagged and then promoted by make_primary, so the unique primary index
    // never holds two at once.
    stored.is_primary = false;
    const auto id = insert(c, academy_id, stored);
    if (first || fields.is_primary.value_or(false)) make_primary(c, academy_id, id);
    return existing(c, academy_id, id);
  });
}

Address update(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id,
               const AddressFields& fields) {
  return db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, kManagers);
    const auto before = existing(c, academy_id, id);
    // Comparing the optional with false holds only when false was actually sent, not when the
    // member is absent. Unsetting the current primary would leave the academy with none.
    if (fields.is_primary == false && before.is_primary) throw domain::conflict("primary_required");
    update(c, academy_id, id, fields);
    // Sending true to the address that is already primary adds nothing beyond the plain update.
    if (fields.is_primary == true && !before.is_primary) make_primary(c, academy_id, id);
    return existing(c, academy_id, id);
  });
}

void remove(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id) {
  db.transaction([&](db::Connection& c) {
    academies::require_academy_role(c, caller, academy_id, kManagers);
    const auto address = existing(c, academy_id, id);
    remove(c, academy_id, id);
    // oldest is read after the delete, so it can't return the removed row. Example: with addresses
    // 4, 7 and 9 and 4 primary, deleting 4 makes 7 primary.
    const auto next = oldest(c, academy_id);
    if (!next) throw domain::conflict("last_address");  // rolls the delete back
    if (address.is_primary) make_primary(c, academy_id, *next);
  });
}

void add_all(db::Connection& c, std::int64_t academy_id, const std::vector<AddressFields>& addresses) {
  // In the order given (the oldest is promoted when a primary goes), with
  // the flag set last so the unique primary index never sees two.
  std::optional<std::int64_t> primary;
  for (const auto& a : addresses) {
    auto row = a;
    row.is_primary = false;
    const auto id = insert(c, academy_id, row);
    // If several were marked primary, the last one marked would win.
    if (a.is_primary.value_or(false)) primary = id;
  }
  if (primary) make_primary(c, academy_id, *primary);
}

}  // namespace matwise::addresses
