#pragma once

#include <string>

#include "db/database.hpp"

namespace matwise::app {

// Gives the demo academy (found by its join code) its teaching library: its
// own tags next to the system ones, some forty technique sheets (most with a
// video, some with a web page), and one to three of them on each class of
// the last six weeks and of today, with the class's tags taken from them.
// Runs once: nothing is added when the academy has materials already.
void seed_demo_materials(db::Database& db, const std::string& join_code);

}  // namespace matwise::app
