#pragma once

#include <string>
#include <vector>

#include "db/database.hpp"
#include "http/router.hpp"

// /api/academies/{academyId}/materials: an academy's library and tags;
// /api/classes/{id}/materials: a class's materials.
namespace matwise::materials {

// `video_hosts`: the hosts a material's video link may point at.
void register_routes(http::Router& router, db::Database& db, std::vector<std::string> video_hosts);

}  // namespace matwise::materials
