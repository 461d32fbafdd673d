/*
 * Maps the key/value rows of platform_config onto a ServiceConfig and writes them back one key at
 * a time. read starts from the struct's defaults and overwrites only the fields whose key has a
 * non-null value. write either upserts a value or deletes the row, and to_json renders the result
 * for the client.
 */
#include "service_config/store.hpp"

#include <nlohmann/json.hpp>

#include "db/time.hpp"

namespace matwise::service_config {
namespace {

constexpr std::string_view kSelectAll = "SELECT key, value FROM platform_config";
// On a key already present only value and updated_at change, so created_at keeps the time of the
// first write.
constexpr std::string_view kUpsert =
    "INSERT INTO platform_config (key, value, created_at, updated_at) VALUES (?, ?, ?, ?) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at";
constexpr std::string_view kDelete = "DELETE FROM platform_config WHERE key = ?";

}  // namespace

ServiceConfig read(db::Connection& c) {
  ServiceConfig config;
  for (const auto& row : c.query(kSelectAll)) {
    const auto& key = row.text("key");
    const auto value = row.opt_text("value");
    // A NULL value is skipped, so the field keeps its default exactly as if the key were absent.
    if (!value) continue;
    // Rows with any key other than these four are ignored.
    if (key == "maintenance") {
      // Only the exact text "true" turns maintenance on; "True" or "1" read as false.
      config.maintenance = *value == "true";
    } else if (key == "maintenanceMessage") {
      config.maintenance_message = value;
    } else if (key == "androidAppLastVersion") {
      config.last_version = *value;
    } else if (key == "androidAppLastMandatoryVersion") {
      config.last_mandatory_version = *value;
    }
  }
  return config;
}

void write(db::Connection& c, std::string_view key, const std::optional<std::string>& value) {
  // Deleting the row, rather than storing NULL, makes the next read fall back to the struct
  // default.
  if (!value) {
    c.execute(kDelete, {key});
    return;
  }
  const auto now = db::now_utc();
  c.execute(kUpsert, {key, *value, now, now});
}

nlohmann::json to_json(const ServiceConfig& config) {
  return {
      {"maintenance", config.maintenance},
      {"maintenanceMessage", config.maintenance_message ? nlohmann::json(*config.maintenance_message) : nullptr},
      {"androidAppLastVersion", config.last_version},
      {"androidAppLastMandatoryVersion", config.last_mandatory_version},
  };
}

}  // namespace matwise::service_config
