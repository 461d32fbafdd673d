#pragma once

#include "db/database.hpp"
#include "http/router.hpp"

namespace matwise::users {

// GET /api/users/me, PATCH /api/users/{id}.
void register_routes(http::Router& router, db::Database& db);

}  // namespace matwise::users
