#pragma once

#include "db/database.hpp"
#include "http/router.hpp"

// Students' ratings of the materials of their classes, and the figures
// owners and professors read from them.
namespace matwise::ratings {

void register_routes(http::Router& router, db::Database& db);

}  // namespace matwise::ratings
