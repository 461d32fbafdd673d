#pragma once

#include <string>

#include "db/database.hpp"

namespace matwise::app {

// Gives the demo academy (found by its join code) its workshops of the
// coming weeks: a public weekend workshop over two days and two places and
// an internal evening one, both validated, with a few members signed up,
// and a proposal of its owner waiting for review. Runs once: nothing is
// added when the academy has workshops already.
void seed_demo_stages(db::Database& db, const std::string& join_code);

}  // namespace matwise::app
