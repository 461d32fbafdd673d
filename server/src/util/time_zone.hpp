#pragma once

#include <filesystem>
#include <string_view>

namespace matwise::util {

// An IANA zone name such as "Europe/Paris" or "America/Sao_Paulo" that this
// machine's time zone database holds. The name is checked for shape first
// (letters, digits, '_', '-', '+', and '/' between parts that never start
// with a dot), so it can never step outside the database folder.
bool known_time_zone(std::string_view name, const std::filesystem::path& zoneinfo = "/usr/share/zoneinfo");

}  // namespace matwise::util
