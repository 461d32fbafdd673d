/*
 * Turns a raw request path into a decoded, rooted table key and picks the embedded asset that
 * answers it, falling back to the start page.
 */
#include "core/path_resolve.hpp"

#include "core/app_identity.hpp"
#include "core/percent.hpp"

namespace matwise {
namespace {

const AssetEntry* find_rooted(const AssetTable& table, const std::string& path) {
  if (!path.empty() && path.front() == '/') return table.find(path);
  return table.find("/" + path);
}

}  // namespace

std::string normalize_request_path(std::string_view raw_path) {
  // The slash is removed before decoding, so "/docs/" looks up "/docs", "/docs.html" and
  // "/docs/index.html", while an escaped "%2F" at the end stays.
  if (!raw_path.empty() && raw_path.back() == '/') raw_path.remove_suffix(1);
  std::string path = percent_decode_lossy(raw_path);
  if (path.empty()) path = kStartPage;
  return path;
}

ResolvedAsset resolve_asset(const AssetTable& table, std::string_view raw_path) {
  std::string path = normalize_request_path(raw_path);
  for (const std::string& candidate : {path, path + ".html", path + "/index.html"}) {
    if (const AssetEntry* e = find_rooted(table, candidate)) return {e, path};
  }
  if (const AssetEntry* e = find_rooted(table, std::string(kStartPage))) return {e, path};
  throw AssetError("the embedded table has no start page");
}

}  // namespace matwise
