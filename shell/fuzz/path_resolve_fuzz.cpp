// resolve_asset over any path the web view may ask the app scheme for. Every
// path must land on an entry of the table (the client document at worst),
// and the normalised path, which goes to the logs, must be valid UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/path_resolve.hpp"
#include "core/percent.hpp"
#include "test_table.hpp"

namespace {

const matwise::testing::FixtureTable& fixture() {
  static const matwise::testing::FixtureTable t({
      {"/index.html", "<!doctype html><div id=root></div>"},
      {"/owner/classes/index.html", "<!doctype html><div id=root></div>"},
      {"/owner/statistics.html", "<!doctype html><div id=root></div>"},
      {"/(app)/owner.html", "<!doctype html><div id=root></div>"},
      {"/(app)/(tabs)/index.html", "<!doctype html><div id=root></div>"},
      {"/materials/[id]/index.html", "<!doctype html><div id=root></div>"},
      {"/assets/index-abc.js", "console.log(1)"},
      {"/assets/Lexend-\xC3\xA9.woff2", "font"},
  });
  return t;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const matwise::AssetTable table = fixture().table();
  const matwise::ResolvedAsset found = matwise::resolve_asset(table, path);
  check(found.entry != nullptr && table.find(found.entry->key) == found.entry);
  check(matwise::utf8_lossy(found.looked_up) == found.looked_up);
  check(found.looked_up == matwise::normalize_request_path(path));
  return 0;
}
