#pragma once

#include "db/database.hpp"
#include "http/router.hpp"

// /api/stages: workshops, their proposals, hosting requests and review.
namespace matwise::stages {

void register_routes(http::Router& router, db::Database& db);

}  // namespace matwise::stages
