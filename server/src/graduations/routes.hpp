#pragma once

#include "db/database.hpp"
#include "http/router.hpp"

namespace matwise::graduations {

// /api/users/{userId}/graduations/{sportSlug} (GET, POST) and
// /api/users/{userId}/graduations/{graduationId} (PUT, DELETE).
void register_routes(http::Router& router, db::Database& db);

}  // namespace matwise::graduations
