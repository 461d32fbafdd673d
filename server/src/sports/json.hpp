/*
 * Declares the JSON encoders for sports, grades and federations, one per record type.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "sports/store.hpp"

namespace matwise::sports {

nlohmann::json to_json(const Sport& sport);
nlohmann::json to_json(const Grade& grade);
nlohmann::json to_json(const Federation& federation);

}  // namespace matwise::sports
