/*
 * Declares the hook that installs the academy address endpoints on a router.
 */
#pragma once

#include "db/database.hpp"
#include "http/router.hpp"

// /api/academies/{academyId}/addresses
namespace matwise::addresses {

void register_routes(http::Router& router, db::Database& db);

}  // namespace matwise::addresses
