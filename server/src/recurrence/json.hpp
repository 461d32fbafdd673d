#pragma once

#include <nlohmann/json.hpp>

#include "recurrence/service.hpp"

// Rules and their auto-enrolled members on the wire.
namespace matwise::recurrence {

nlohmann::json to_json(const RuleView& view);
nlohmann::json enrolled_json(const Enrolled& e, std::int64_t academy_id);

}  // namespace matwise::recurrence
