#pragma once

#include <string>
#include <string_view>

#include "core/asset_table.hpp"

namespace matwise {

// The request path as the table sees it: one trailing '/' removed, percent
// escapes decoded (ill-formed UTF-8 replaced), and "" turned into the start
// page. Keys begin with '/', so a path without one is looked up with it.
std::string normalize_request_path(std::string_view raw_path);

struct ResolvedAsset {
  const AssetEntry* entry;
  std::string looked_up;  // the path after normalisation, for logs
};

// Exact key, then ".html", then "/index.html", then the start page. The last
// step always succeeds in a table built from the client, so every path gets
// the client document; a table without it is a build fault and throws.
ResolvedAsset resolve_asset(const AssetTable& table, std::string_view raw_path);

}  // namespace matwise
