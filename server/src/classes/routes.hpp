#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "classes/service.hpp"
#include "db/database.hpp"
#include "http/body_reader.hpp"
#include "http/router.hpp"

// Classes: the lists, one class, its changes, joining and leaving, its
// assistants, notes and videos.
namespace matwise::classes {

void register_routes(http::Router& router, db::Database& db);

// The body of a class update, also sent to a rule's stored class.
Changes read_changes(const nlohmann::json& body, http::BodyReader& in);
// The gear list: at most 50 short one-line texts; nothing when absent.
std::optional<std::vector<std::string>> read_gear(const nlohmann::json& body, http::BodyReader& in);

}  // namespace matwise::classes
