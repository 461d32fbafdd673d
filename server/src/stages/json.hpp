#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "stages/store.hpp"

// The workshop record on the wire (camelCase, price in euros).
namespace matwise::stages {

struct StageView {
  StageRow row;
  Details details;
};

nlohmann::json to_json(const StageView& view);
nlohmann::json to_json(const std::vector<StageView>& views);

}  // namespace matwise::stages
