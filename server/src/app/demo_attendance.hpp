#pragma once

#include <string>

#include "db/database.hpp"

namespace matwise::app {

// Gives the demo academy (found by its join code) seven more weeks of its
// timetable before the two the demo classes hold, each session stored the
// way opening it would, with members enrolled and their attendance taken:
// mostly present, some late, absent or excused, each member coming at his
// own pace, so the figures and the attendance ranking look lived in. Runs
// once: nothing is added when sessions before last week exist.
void seed_demo_attendance(db::Database& db, const std::string& join_code);

}  // namespace matwise::app
