#pragma once

#include <string_view>
#include <vector>

#include "db/database.hpp"
#include "sports/store.hpp"

// Reads of the reference data, open to anyone (sign-up needs them first).
namespace matwise::sports {

std::vector<Sport> sports(db::Database& db, std::string_view lang);
// Raises domain::not_found for a slug no sport has.
std::vector<Grade> grades(db::Database& db, std::string_view slug, std::string_view lang);
std::vector<Federation> federations(db::Database& db);

}  // namespace matwise::sports
