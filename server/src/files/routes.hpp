#pragma once

#include <memory>

#include "db/database.hpp"
#include "files/file_store.hpp"
#include "http/router.hpp"

namespace matwise::files {

// PUT /api/uploads/{key} (signed, no token) and GET /api/files/{key}.
void register_routes(http::Router& router, db::Database& db, std::shared_ptr<const FileStore> store);

}  // namespace matwise::files
