/*
 * Derives the page keys each screen file of the client answers under. screen_route filters app/
 * files down to screens and normalises their path. route_page_keys then expands a route into every
 * .html key reachable by dropping any subset of its parenthesised group segments.
 */
#include "core/route_keys.hpp"

#include <vector>

namespace matwise {
namespace {

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool is_group(std::string_view segment) {
  return segment.size() >= 2 && segment.front() == '(' && segment.back() == ')';
}

std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Empty parts are dropped, so "a//b/" splits into "a" and "b", and later code can read a
  // segment's front() without checking for empty.
  while (start <= path.size()) {
    const auto end = path.find('/', start);
    const auto part = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::optional<std::string> screen_route(std::string_view file) {
  std::string_view stem;
  for (std::string_view ext : {".tsx", ".jsx"}) {
    if (ends_with(file, ext)) stem = file.substr(0, file.size() - ext.size());
  }
  if (stem.empty()) return std::nullopt;
  for (std::string_view test : {".test", ".spec", ".stories"}) {
    if (ends_with(stem, test)) return std::nullopt;
  }
  const auto segments = split(stem);
  // A stem of only slashes, as in "/.tsx", has no segments.
  if (segments.empty()) return std::nullopt;
  for (std::string_view segment : segments) {
    if (segment.front() == '_') return std::nullopt;  // _layout, _sitemap, __tests__
  }
  const std::string_view name = segments.back();
  if (name.front() == '+' && name != "+not-found") return std::nullopt;
  std::string route;
  // Rejoining with single slashes gives "(app)//owner/x.tsx" the route "(app)/owner/x".
  for (std::string_view segment : segments) {
    if (!route.empty()) route += '/';
    route += segment;
  }
  return route;
}

std::set<std::string> route_page_keys(std::string_view route) {
  const auto segments = split(route);
  std::vector<std::size_t> groups;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (is_group(segments[i])) groups.push_back(i);
  }
  std::set<std::string> keys;
  // Bit g of the mask leaves out the g-th group segment; mask 0 is the file path.
  for (unsigned long mask = 0; mask < (1UL << groups.size()); ++mask) {
    std::string key;
    for (std::size_t i = 0, g = 0; i < segments.size(); ++i) {
      if (g < groups.size() && groups[g] == i) {
        const bool omitted = (mask >> g++) & 1UL;
        if (omitted) continue;
      }
      key += '/';
      key += segments[i];
    }
    if (key.empty()) continue;  // only groups: the folder's own path is its index
    keys.insert(key + ".html");
  }
  return keys;
}

}  // namespace matwise
