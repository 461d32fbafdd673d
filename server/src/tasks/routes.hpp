#pragma once

#include "db/database.hpp"
#include "http/router.hpp"

// The signed-in member's to-do list and its dismissals.
namespace matwise::tasks {

void register_routes(http::Router& router, db::Database& db);

}  // namespace matwise::tasks
