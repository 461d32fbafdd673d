#pragma once

#include "config/settings.hpp"
#include "db/database.hpp"

namespace matwise::app {

// With MATWISE_DEMO_DATA=1: a living academy owned by the demo owner, with
// its logo, two places, two professors and about forty students (a few
// waiting for approval). Made once; every start logs its join code.
void seed_demo_academy(const config::Settings& settings, db::Database& db);

}  // namespace matwise::app
