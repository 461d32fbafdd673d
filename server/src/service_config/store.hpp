#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "db/database.hpp"

namespace matwise::service_config {

struct ServiceConfig {
  bool maintenance = false;
  std::optional<std::string> maintenance_message;
  std::string last_version = "1.0.9";
  std::string last_mandatory_version = "1.0.0";
};

ServiceConfig read(db::Connection& c);
// Stores an already checked value (see rules.hpp); nullopt removes the key.
void write(db::Connection& c, std::string_view key, const std::optional<std::string>& value);

// The record of GET /api/config; camelCase as the client reads it.
nlohmann::json to_json(const ServiceConfig& config);

}  // namespace matwise::service_config
