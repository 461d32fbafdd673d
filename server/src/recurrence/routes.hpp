#pragma once

#include "db/database.hpp"
#include "http/router.hpp"

// Recurrence rules: the rules, their stored sessions, opening and joining a
// session, and automatic enrolment.
namespace matwise::recurrence {

void register_routes(http::Router& router, db::Database& db);

}  // namespace matwise::recurrence
