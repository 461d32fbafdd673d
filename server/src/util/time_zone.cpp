#include "util/time_zone.hpp"

#include <fstream>

namespace matwise::util {
namespace {

bool zone_name_shape(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  bool part_start = true;
  for (char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (c == '/') {
      if (part_start) return false;  // leading '/' or "//"
      part_start = true;
      continue;
    }
    // Parts start with a letter: no ".", "..", "-x" or "+x" parts.
    if (part_start && !letter) return false;
    if (!letter && !digit && c != '_' && c != '-' && c != '+') return false;
    part_start = false;
  }
  return !part_start;
}

}  // namespace

bool known_time_zone(std::string_view name, const std::filesystem::path& zoneinfo) {
  if (!zone_name_shape(name)) return false;
  const auto file = zoneinfo / std::filesystem::path(std::string(name));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  // Compiled zone files start with "TZif"; the folder also holds tables
  // (zone.tab, leapseconds) that are not zones.
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  in.read(magic, sizeof magic);
  return in && std::string_view(magic, sizeof magic) == "TZif";
}

}  // namespace matwise::util
