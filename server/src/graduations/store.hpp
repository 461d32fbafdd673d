#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/database.hpp"

// The graduations table: one belt promotion of one user in one sport.
namespace matwise::graduations {

struct Fields {
  std::int64_t sport_id = 0;
  std::string belt_color;
  int stripes = 0;
  std::string date_awarded;  // "YYYY-MM-DD"
  std::optional<std::string> awarded_by;
  std::optional<std::string> notes;
};

struct Graduation {
  std::int64_t id = 0;
  std::int64_t user_id = 0;
  Fields fields;
};

// Newest first (by day awarded, then by id).
std::vector<Graduation> list_for(db::Connection& c, std::int64_t user_id, std::int64_t sport_id);
// Raises domain::not_found unless the graduation exists and is the user's.
Graduation find(db::Connection& c, std::int64_t user_id, std::int64_t id);
std::int64_t insert(db::Connection& c, std::int64_t user_id, const Fields& fields);
void update(db::Connection& c, std::int64_t id, const Fields& fields);
void remove(db::Connection& c, std::int64_t id);

// The user's belt becomes the one of his latest graduation in any sport
// (none when he has none left).
void refresh_belt(db::Connection& c, std::int64_t user_id);

// A live account and what the rules read of it.
struct Member {
  std::int64_t id = 0;
  std::optional<std::string> birthday;  // "YYYY-MM-DD"
};
std::optional<Member> find_member(db::Connection& c, std::int64_t user_id);

// How the caller stands towards a user through approved academies: both
// belong to one (the caller validated, the user validated or managed by its
// owner), and the caller manages one of those (owner or professor).
struct Ties {
  bool shares_academy = false;
  bool manages_member = false;
};
Ties ties(db::Connection& c, std::int64_t caller_id, std::int64_t user_id);

}  // namespace matwise::graduations
