// The embedded table as generated from the built client, and the rules that
// derive route pages from the client's route tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/asset_table.hpp"
#include "core/route_keys.hpp"

namespace matwise {
namespace {

namespace fs = std::filesystem;

TEST(RouteKeysTest, ScreenFilesAndWhatIsNotAScreen) {
  const std::pair<const char*, const char*> cases[] = {
      {"(app)/(tabs)/owner.tsx", "(app)/(tabs)/owner"},
      {"(app)/owner/classes/[id]/edit.tsx", "(app)/owner/classes/[id]/edit"},
      {"(app)/owner/classes/index.tsx", "(app)/owner/classes/index"},
      {"+not-found.tsx", "+not-found"},
      {"edit-profile.jsx", "edit-profile"},
      {"_layout.tsx", nullptr},
      {"(app)/owner/_layout.tsx", nullptr},
      {"+html.tsx", nullptr},
      {"(app)/feed.test.tsx", nullptr},
      {"(app)/__tests__/feed.tsx", nullptr},
      {"(app)/owner/helpers.ts", nullptr},
      {"(app)/owner/styles.module.css", nullptr},
  };
  for (const auto& [file, route] : cases) {
    const auto got = screen_route(file);
    if (route) {
      ASSERT_TRUE(got) << file;
      EXPECT_EQ(*got, route) << file;
    } else {
      EXPECT_FALSE(got) << file << " gave " << got.value_or("");
    }
  }
}

TEST(RouteKeysTest, EveryVariantWithGroupsLeftOut) {
  const std::vector<std::pair<const char*, std::set<std::string>>> cases = {
      {"(app)/(tabs)/owner",
       {"/(app)/(tabs)/owner.html", "/(app)/owner.html", "/(tabs)/owner.html", "/owner.html"}},
      {"(app)/owner/statistics", {"/(app)/owner/statistics.html", "/owner/statistics.html"}},
      {"(app)/owner/classes/index",
       {"/(app)/owner/classes/index.html", "/owner/classes/index.html"}},
      {"(app)/(tabs)/index",
       {"/(app)/(tabs)/index.html", "/(app)/index.html", "/(tabs)/index.html", "/index.html"}},
      {"(app)/materials/[id]/index",
       {"/(app)/materials/[id]/index.html", "/materials/[id]/index.html"}},
      {"+not-found", {"/+not-found.html"}},
      {"checkout-success", {"/checkout-success.html"}},
  };
  for (const auto& [route, keys] : cases) EXPECT_EQ(route_page_keys(route), keys) << route;
}

TEST(EmbeddedAssetsTest, EveryRoutePageIsTheOneStoredDocument) {
  const AssetTable& table = embedded_assets();
  const AssetEntry* document = table.find("/index.html");
  ASSERT_NE(document, nullptr);
  const std::string html = table.decompress(*document);
  EXPECT_NE(html.find("<div id=\"root\">"), std::string::npos);

  std::size_t aliases = 0;
  for (const AssetEntry& e : table.entries()) {
    if (!e.key.ends_with(".html") || !fs::path(e.key).has_extension()) continue;
    if (fs::exists(fs::path(MATWISE_DIST_DIR) / std::string(e.key.substr(1)))) continue;  // a real file
    // Stored once: the alias points at the document's bytes, not a copy.
    EXPECT_EQ(e.offset, document->offset) << e.key;
    EXPECT_EQ(table.decompress(e), html) << e.key;
    ++aliases;
  }
  EXPECT_LE(aliases, table.stats().route_pages);
  std::printf("embedded: %zu built files, %zu screens, %zu route pages, %zu keys\n",
              table.stats().dist_files, table.stats().screen_files, table.stats().route_pages,
              table.entries().size());
}

TEST(EmbeddedAssetsTest, KeysAreSortedAndEveryEntryDecompresses) {
  const AssetTable& table = embedded_assets();
  std::string previous;
  for (const AssetEntry& e : table.entries()) {
    EXPECT_LT(previous, e.key);
    EXPECT_EQ(table.find(e.key), &e);
    EXPECT_EQ(table.decompress(e).size(), e.size) << e.key;
    previous = e.key;
  }
  EXPECT_EQ(table.find("/INDEX.html"), nullptr) << "lookup is by exact key";
}

TEST(EmbeddedAssetsTest, EveryScreenOfTheRouteTreeHasItsPages) {
  const fs::path app = MATWISE_APP_DIR;
  if (!fs::is_directory(app)) GTEST_SKIP() << "no route tree at " << app;
  const AssetTable& table = embedded_assets();
  std::size_t screens = 0;
  for (const auto& item : fs::recursive_directory_iterator(app)) {
    if (!item.is_regular_file()) continue;
    const auto route = screen_route(fs::relative(item.path(), app).generic_string());
    if (!route) continue;
    ++screens;
    for (const std::string& key : route_page_keys(*route)) {
      EXPECT_NE(table.find(key), nullptr) << key << " from " << *route;
    }
  }
  // A stale table (built before screens were added) shows up here.
  EXPECT_EQ(screens, table.stats().screen_files);
}

}  // namespace
}  // namespace matwise
