#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/database.hpp"
#include "http/context.hpp"

// A member's to-do list in one academy, worked out on each read from the
// records it is about (a class left unmarked, …) minus what the member
// dismissed. A task's id is a stable key ("mark_attendance:812", or
// "rate_material:812-31" for material 31 of class 812), so a dismissal
// outlives the read that showed it.
namespace matwise::tasks {

struct Task {
  std::string id;
  std::string type;
  std::string title;
  std::string description;
  nlohmann::json metadata = nlohmann::json::object();
  std::string deeplink;
};

// Raises not_found for an academy the caller is not a validated member of.
std::vector<Task> tasks_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                           const std::string& lang);

// Raises not_found unless the key names a task the caller could be given.
void dismiss(db::Database& db, const http::Caller& caller, const std::string& key);

}  // namespace matwise::tasks
