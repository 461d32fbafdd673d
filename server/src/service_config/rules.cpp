/*
 * Validates a service-config key and its value. check answers with either an error message or the
 * value to store, and an empty maintenanceMessage maps to no value at all. Every key in kKeys
 * other than the two maintenance keys must hold a version accepted by is_version.
 */
#include "service_config/rules.hpp"

#include <algorithm>

namespace matwise::service_config {

// Accepts exactly three dot-separated runs of 1 to 9 digits. Tracing "1.0.9": two dots give parts
// = 2, and the last run has one digit, so it returns true. "1..2" fails at the second dot because
// digits is 0, and "1.2.3." fails at the end for the same reason.
bool is_version(std::string_view s) {
  int parts = 0;
  std::size_t digits = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      if (++digits > 9) return false;
    } else if (c == '.') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
    } else {
      return false;
    }
  }
  return digits > 0 && parts == 2;
}

// The key is checked against kKeys first, so an unknown key never reaches the per-key rules. The
// 1000 limit on maintenanceMessage is measured with size(), which counts bytes of the string_view.
Checked check(std::string_view key, std::string_view value) {
  if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
    return {"unknown key \"" + std::string(key) +
                "\"; keys: maintenance, maintenanceMessage, androidAppLastVersion, androidAppLastMandatoryVersion",
            std::nullopt};
  }
  if (key == "maintenance") {
    if (value != "true" && value != "false") return {"maintenance must be true or false", std::nullopt};
    return {std::nullopt, std::string(value)};
  }
  if (key == "maintenanceMessage") {
    if (value.size() > 1000) return {"maintenanceMessage must be at most 1000 characters", std::nullopt};
    if (value.empty()) return {std::nullopt, std::nullopt};
    return {std::nullopt, std::string(value)};
  }
  if (!is_version(value)) {
    return {std::string(key) + " must be three numbers joined by points, such as 1.0.9", std::nullopt};
  }
  return {std::nullopt, std::string(value)};
}

}  // namespace matwise::service_config
