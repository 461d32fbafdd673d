#pragma once

#include <string>

#include "db/database.hpp"
#include "http/router.hpp"

// /api/academies and /api/academies/{id}
namespace matwise::academies {

// default_time_zone: the zone of academies created without one.
void register_routes(http::Router& router, db::Database& db, std::string default_time_zone);

}  // namespace matwise::academies
