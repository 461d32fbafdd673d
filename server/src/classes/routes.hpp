#pragma once

#include "db/database.hpp"
#include "http/router.hpp"

// Classes: the lists, one class, its changes, joining and leaving, its
// assistants, notes and videos.
namespace matwise::classes {

void register_routes(http::Router& router, db::Database& db);

}  // namespace matwise::classes
