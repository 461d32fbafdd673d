#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "db/database.hpp"

// The rows tasks are worked out from, and the dismissals.
namespace matwise::tasks {

// A class of the teaching team that still has students to mark.
struct UnmarkedClass {
  std::int64_t id = 0;
  std::string title;
  std::string start;  // the event start: the new date of a moved class
  int duration_min = 60;
  std::int64_t unmarked = 0;
};

// Classes of the academy, not canceled, whose event start falls in
// [from, to), taught or assisted by the user, with at least one enrolment
// that is not canceled and not marked; latest first.
std::vector<UnmarkedClass> unmarked_classes(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                            const std::string& from, const std::string& to);

std::set<std::string> dismissed_keys(db::Connection& c, std::int64_t user_id, std::int64_t academy_id);
void dismiss(db::Connection& c, std::int64_t user_id, std::int64_t academy_id, const std::string& key,
             const std::string& now);

}  // namespace matwise::tasks
