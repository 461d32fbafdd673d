#pragma once

#include "db/database.hpp"
#include "http/router.hpp"

namespace matwise::service_config {

// GET /api/config: public, read by the client's version gate.
void register_routes(http::Router& router, db::Database& db);

}  // namespace matwise::service_config
