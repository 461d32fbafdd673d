#pragma once

#include <nlohmann/json.hpp>

#include "graduations/service.hpp"
#include "http/body_reader.hpp"

namespace matwise::graduations {

nlohmann::json to_json(const Graduation& graduation);

// The body of a create or an update: {sportId?, beltColor, stripes?,
// dateAwarded, awardedBy?, notes?}. Problems are left in the reader.
Input read_input(http::BodyReader& in);

}  // namespace matwise::graduations
