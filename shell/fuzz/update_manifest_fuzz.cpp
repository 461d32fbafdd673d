// The update manifest as the updater reads a fetched body: read_manifest,
// then this build's package, the version comparison and the record the page
// receives (copied and written out as JSON, both recursing per nesting
// level). A refused manifest is refused with ManifestError; anything else
// escaping, or a crash, is a fault. An accepted manifest must be within
// kMaxManifestDepth, measured without recursion.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/update/manifest.hpp"

namespace {

using nlohmann::json;
namespace update = matwise::update;

void check(bool ok) {
  if (!ok) std::abort();
}

int depth_of(const json& root) {
  int deepest = 0;
  std::vector<std::pair<const json*, int>> todo{{&root, root.is_structured() ? 1 : 0}};
  while (!todo.empty()) {
    const auto [value, depth] = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, depth);
    if (!value->is_structured()) continue;
    for (const auto& child : *value) {
      if (child.is_structured()) todo.emplace_back(&child, depth + 1);
    }
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const update::SemVer current = *update::parse_semver("1.0.940");
  try {
    const update::Manifest m = update::read_manifest(text);
    check(depth_of(m.raw) <= update::kMaxManifestDepth);
    check(update::compare(m.semver, current) == -update::compare(current, m.semver));
    check(update::compare(m.semver, m.semver) == 0);
    const auto package = update::choose_package(m, update::platform_keys("linux", "x86_64", "app"));
    const json record = {{"version", m.version},
                         {"date", m.pub_date ? json(*m.pub_date) : json(nullptr)},
                         {"body", m.notes ? json(*m.notes) : json(nullptr)},
                         {"url", package ? json(package->url) : json(nullptr)},
                         {"rawJson", m.raw}};
    (void)record.dump(-1, ' ', false, json::error_handler_t::replace);
  } catch (const update::ManifestError&) {
  }
  return 0;
}
