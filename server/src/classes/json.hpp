#pragma once

#include <nlohmann/json.hpp>

#include "classes/service.hpp"

// The Class record and its parts on the wire.
namespace matwise::classes {

nlohmann::json to_json(const ClassView& view);
// A teacher as the assistant list shows him.
nlohmann::json assistant_json(const Person& p);
nlohmann::json note_json(const Note& n);
nlohmann::json video_json(const Video& v);

}  // namespace matwise::classes
