#pragma once

#include <string_view>

#include "db/database.hpp"

namespace matwise::app {

// Gives every member of the demo academy (found by its owner's e-mail and its
// name) who wears a belt a jiu-jitsu history leading to it: white belt at the
// start, a promotion every one and a half to three years, stripes in between,
// each awarded by the academy's owner or one of its professors. The same
// members always get the same history; members who already have one are left
// alone, so it may run at every start and after any other seeding.
void seed_demo_graduations(db::Database& db, std::string_view owner_email, std::string_view academy_name);

}  // namespace matwise::app
