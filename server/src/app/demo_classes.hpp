#pragma once

#include <string>

#include "db/database.hpp"

namespace matwise::app {

// Gives the demo academy (found by its join code) a weekly timetable of
// recurrence rules across levels and sports, taught by its professors with
// the other one assisting in the evening, a few members auto-enrolled; then
// stores last week's and this week's sessions the way opening them would,
// with a canceled evening and a moved class, more members enrolled and the
// past sessions' attendance taken. Nothing is added once the academy has
// rules or classes.
void seed_demo_classes(db::Database& db, const std::string& join_code);

}  // namespace matwise::app
