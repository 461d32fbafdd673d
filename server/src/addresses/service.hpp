#pragma once

#include <cstdint>
#include <vector>

#include "addresses/store.hpp"
#include "db/database.hpp"
#include "http/context.hpp"

// Who may read and change an academy's addresses, and the one-primary rule:
// members read; owners and administrators write.
namespace matwise::addresses {

std::vector<Address> list(db::Database& db, const http::Caller& caller, std::int64_t academy_id);
Address get(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id);

// The first address of an academy is primary whatever the body says; a new
// primary takes the flag from the others.
Address create(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const AddressFields& fields);
// is_primary true moves the flag here; false on the primary is refused
// (conflict "primary_required"): another address must be made primary instead.
Address update(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id,
               const AddressFields& fields);
// The last address is kept (conflict "last_address"); deleting the primary
// makes the oldest remaining address primary.
void remove(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t id);

// Stores a new academy's addresses in the caller's transaction; the list
// has been checked to hold exactly one primary.
void add_all(db::Connection& c, std::int64_t academy_id, const std::vector<AddressFields>& addresses);

}  // namespace matwise::addresses
