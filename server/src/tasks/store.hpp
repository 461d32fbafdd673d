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

// A material of a class the user attended that he has not rated there yet.
struct UnratedMaterial {
  std::int64_t class_id = 0;
  std::string class_title;
  std::string start;  // the event start
  std::int64_t material_id = 0;
  std::string material_title;
};

// Over the user's enrolments of the academy starting in [from, to) that were
// marked attended or late, in classes not canceled: the linked materials
// without any rating of his for that class; latest class first, then the
// class's material order.
std::vector<UnratedMaterial> unrated_materials(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                               const std::string& from, const std::string& to);

std::set<std::string> dismissed_keys(db::Connection& c, std::int64_t user_id, std::int64_t academy_id);
void dismiss(db::Connection& c, std::int64_t user_id, std::int64_t academy_id, const std::string& key,
             const std::string& now);

}  // namespace matwise::tasks
