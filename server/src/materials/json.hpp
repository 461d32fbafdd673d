#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "materials/store.hpp"

// The Material and Tag records on the wire.
namespace matwise::materials {

nlohmann::json to_json(const TagRow& tag);
nlohmann::json to_json(const std::vector<TagRow>& tags);
nlohmann::json to_json(const MaterialView& material);
nlohmann::json to_json(const std::vector<MaterialView>& materials);
// What a class record shows of one of its materials, and of one of its tags.
nlohmann::json summary_json(const MaterialView& material);
nlohmann::json class_tag_json(const TagRef& tag);

}  // namespace matwise::materials
