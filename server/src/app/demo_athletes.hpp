#pragma once

#include <string>

#include "db/database.hpp"

namespace matwise::app {

// Gives the demo student and two members of the demo academy (found by its
// join code) a jiu-jitsu sport profile and federation licences: a CFJJB
// number, an IBJJF card valid for months and one that has run out. A person
// who has a profile or a licence already is left as he is.
void seed_demo_athletes(db::Database& db, const std::string& join_code);

}  // namespace matwise::app
