#pragma once

#include <memory>

#include "db/database.hpp"
#include "files/file_store.hpp"
#include "http/router.hpp"

// Accounts: the caller's own record, photo and deletion, other users'
// records as the caller may see them, and the physical condition.
namespace matwise::users {

void register_routes(http::Router& router, db::Database& db, std::shared_ptr<const files::FileStore> files);

}  // namespace matwise::users
