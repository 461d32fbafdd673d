#pragma once

#include <string>

#include "db/database.hpp"

namespace matwise::app {

// Gives the demo academy (found by its join code) its students' ratings of
// the materials of the classes they attended over the last six weeks: most
// students rate most materials on three to five criteria, with a few
// comments, and three of them struggle with one material (an average well
// below the attention threshold). The demo student's classes since
// yesterday are left unrated, so he has materials to rate. Runs once:
// nothing is added when the academy has ratings already, nor when its
// classes have no materials.
void seed_demo_ratings(db::Database& db, const std::string& join_code);

}  // namespace matwise::app
