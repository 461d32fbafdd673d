#pragma once

#include <string>

#include "db/database.hpp"

namespace matwise::app {

// Fills the demo academy (found by its join code) up to about two hundred
// members: children and adults of many origins with belts that fit their
// age, a co-owner, a few join requests waiting, a few blocked members and
// children whose accounts the academy manages. The same people every time;
// a second run adds nobody.
void seed_demo_members(db::Database& db, const std::string& join_code);

}  // namespace matwise::app
