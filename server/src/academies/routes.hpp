#pragma once

#include <string>

#include "db/database.hpp"
#include "http/router.hpp"

// /api/academies and /api/academies/{id}
namespace matwise::academies {

// default_time_zone: the zone of academies created without one;
// throttle_key: the secret that hashes the join-attempt counters' subjects.
void register_routes(http::Router& router, db::Database& db, std::string default_time_zone,
                     std::string throttle_key);

}  // namespace matwise::academies
