#pragma once

#include <memory>
#include <string>

#include "db/database.hpp"
#include "files/file_store.hpp"
#include "http/router.hpp"

// /api/academies, /api/academies/{id} and its logo (photo) and cover
namespace matwise::academies {

// default_time_zone: the zone of academies created without one;
// throttle_key: the secret that hashes the join-attempt counters' subjects;
// files: where the logo and cover are kept.
void register_routes(http::Router& router, db::Database& db, std::string default_time_zone,
                     std::string throttle_key, std::shared_ptr<const files::FileStore> files);

}  // namespace matwise::academies
