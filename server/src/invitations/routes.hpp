#pragma once

#include <string>

#include "db/database.hpp"
#include "http/router.hpp"

// /api/academies/{academyId}/invitations and /api/invitations/accept
namespace matwise::invitations {

// web_app_url: the client's address, which the mailed accept links point to.
void register_routes(http::Router& router, db::Database& db, std::string web_app_url);

}  // namespace matwise::invitations
