#pragma once

#include "db/database.hpp"
#include "http/router.hpp"

namespace matwise::sports {

// GET /api/sports, /api/sports/{slug}/grades and /api/federations: public
// reference data, names in the request's language.
void register_routes(http::Router& router, db::Database& db);

}  // namespace matwise::sports
