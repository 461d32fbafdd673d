#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

// The reference data of progression: sports, their belts and federations,
// shipped by migrations and never written through the API. Names come in the
// asked language, else French.
namespace matwise::sports {

struct Sport {
  std::int64_t id = 0;
  std::string slug;
  std::string name;
  std::string kind;  // "combat_sport" or "club_activity"
  bool can_graduate = false;
};

struct Grade {
  std::int64_t id = 0;
  std::string code;  // belt code, shared by the grades of one belt
  std::string name;
  int stripes = 0;
  int sort_order = 0;
  std::string primary_color;
  std::optional<std::string> secondary_color;
  bool is_child_grade = false;
  bool is_adult_grade = false;
};

struct Federation {
  std::int64_t id = 0;
  std::string slug;
  std::string name;
  std::optional<std::string> logo_url;
};

std::vector<Sport> list_sports(db::Connection& c, std::string_view lang);
std::optional<Sport> find_by_slug(db::Connection& c, std::string_view slug, std::string_view lang);
std::optional<Sport> find_by_id(db::Connection& c, std::int64_t id, std::string_view lang);

// One row per belt and stripe count, in rank order.
std::vector<Grade> grades_of(db::Connection& c, std::int64_t sport_id, std::string_view lang);

// What a belt code means in a sport: nothing when the sport does not know
// the belt, else the most stripes it is worn with. A sport without grades of
// its own knows every code of the belt catalogue, worn with up to four.
std::optional<int> max_stripes(db::Connection& c, std::int64_t sport_id, std::string_view code);

std::vector<Federation> list_federations(db::Connection& c);

}  // namespace matwise::sports
