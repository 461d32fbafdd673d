#pragma once

#include <string>

#include "db/database.hpp"
#include "http/router.hpp"
#include "live/publisher.hpp"

// Attendance: marking a class by hand, QR tokens and check-ins, a member's
// figures and series, the academy's ranking. Check-ins publish the new scan
// count on the class's live topic.
namespace matwise::attendance {

void register_routes(http::Router& router, db::Database& db, const std::string& web_app_url,
                     live::Publisher& publisher);

}  // namespace matwise::attendance
