#pragma once

#include <memory>
#include <string>

#include "db/database.hpp"
#include "files/file_store.hpp"
#include "http/router.hpp"

// /api/academies, /api/academies/{id} and its logo (photo) and cover
namespace matwise::academies {

// default_time_zone: the zone of academies created without one.
void register_routes(http::Router& router, db::Database& db, std::string default_time_zone,
                     std::shared_ptr<const files::FileStore> files);

}  // namespace matwise::academies
