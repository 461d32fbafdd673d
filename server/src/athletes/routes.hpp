#pragma once

#include <string>

#include "db/database.hpp"
#include "http/router.hpp"

namespace matwise::athletes {

// Under /api/users/{userId}: sport-profiles (GET; PUT /{sportSlug}),
// federation-licenses (GET; PUT and DELETE /{federationSlug}) and the
// fighter profile's stats/materials and stats/relevance-tags, each also
// under stats/academies/{academyId}. Licence expiry is judged on the
// calendar of `zone`.
void register_routes(http::Router& router, db::Database& db, const std::string& zone);

}  // namespace matwise::athletes
