#pragma once

#include <string>

#include "db/database.hpp"

namespace matwise::app {

// Gives the demo academy (found by its join code) a week of classes around
// today: two a day at its main place, taught by its professors with the
// other one assisting in the evening, a few canceled or moved, and demo
// members enrolled (those of the past days marked present or absent).
// Nothing is added once the academy has classes.
void seed_demo_classes(db::Database& db, const std::string& join_code);

}  // namespace matwise::app
