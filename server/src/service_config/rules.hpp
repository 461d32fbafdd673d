#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace matwise::service_config {

inline constexpr std::array<std::string_view, 4> kKeys = {"maintenance", "maintenanceMessage",
                                                          "androidAppLastVersion", "androidAppLastMandatoryVersion"};

// Three numbers joined by points ("1.0.9"): the form the client compares.
bool is_version(std::string_view s);

struct Checked {
  std::optional<std::string> error;   // set when the value is refused
  std::optional<std::string> stored;  // the value to store; empty clears it
};

// Validates a value given for a key: maintenance is true or false, versions
// are x.y.z, the maintenance message is any text up to 1,000 characters
// (an empty one clears it).
Checked check(std::string_view key, std::string_view value);

}  // namespace matwise::service_config
