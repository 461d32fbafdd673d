#include "core/path_resolve.hpp"

#include <gtest/gtest.h>

#include "core/content_type.hpp"
#include "core/percent.hpp"
#include "test_table.hpp"

namespace matwise {
namespace {

const testing::FixtureTable& fixture() {
  static const testing::FixtureTable t({
      {"/index.html", "<!doctype html><div id=root></div>"},
      {"/owner/classes/index.html", "<!doctype html><div id=root></div>"},
      {"/owner/statistics.html", "<!doctype html><div id=root></div>"},
      {"/(app)/owner.html", "<!doctype html><div id=root></div>"},
      {"/materials/[id]/index.html", "<!doctype html><div id=root></div>"},
      {"/assets/index-abc.js", "console.log(1)"},
  });
  return t;
}

struct ResolveCase {
  const char* name;
  const char* request;
  const char* key;
};

void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, ServesTheExpectedEntry) {
  const AssetTable table = fixture().table();
  const ResolvedAsset found = resolve_asset(table, GetParam().request);
  EXPECT_EQ(found.entry->key, GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ResolveTest,
    ::testing::Values(
        ResolveCase{"Root", "/", "/index.html"},
        ResolveCase{"Empty", "", "/index.html"},
        ResolveCase{"ExactFile", "/assets/index-abc.js", "/assets/index-abc.js"},
        ResolveCase{"FolderIndex", "/owner/classes", "/owner/classes/index.html"},
        ResolveCase{"FolderIndexWithSlash", "/owner/classes/", "/owner/classes/index.html"},
        ResolveCase{"TrailingSlashThenHtml", "/owner/statistics/", "/owner/statistics.html"},
        ResolveCase{"HtmlSuffix", "/owner/statistics", "/owner/statistics.html"},
        ResolveCase{"ParameterFallsBackToDocument", "/materials/42", "/index.html"},
        ResolveCase{"PercentEncodedGroup", "/%28app%29/owner.html", "/(app)/owner.html"},
        ResolveCase{"UnknownFallsBackToDocument", "/no/such/page", "/index.html"},
        ResolveCase{"InvalidUtf8FallsBackToDocument", "/%FF%FE", "/index.html"},
        // Only one slash is removed; the doubled one does not name a page.
        ResolveCase{"OnlyOneSlashRemoved", "/owner/statistics//", "/index.html"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveTest, DecompressesTheStoredBytes) {
  const AssetTable table = fixture().table();
  EXPECT_EQ(table.decompress(*resolve_asset(table, "/assets/index-abc.js").entry), "console.log(1)");
}

TEST(ResolveTest, TableWithoutStartPageIsABuildFault) {
  const testing::FixtureTable only_script(std::map<std::string, std::string>{{"/app.js", "x"}});
  EXPECT_THROW(resolve_asset(only_script.table(), "/missing"), AssetError);
}

struct DecodeCase {
  const char* name;
  const char* raw;
  const char* normalized;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class NormalizeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(NormalizeTest, DecodesAndReplacesInvalidUtf8) {
  EXPECT_EQ(normalize_request_path(GetParam().raw), GetParam().normalized);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NormalizeTest,
    ::testing::Values(
        DecodeCase{"ValidMultibyte", "/caf%C3%A9", "/caf\xC3\xA9"},
        DecodeCase{"LoneHighByte", "/%FF", "/\xEF\xBF\xBD"},
        DecodeCase{"TruncatedSequenceKeepsFollowingText", "/%E2%82x", "/\xEF\xBF\xBDx"},
        DecodeCase{"BadContinuationKeepsTheByteAfter", "/%C3%28", "/\xEF\xBF\xBD("},
        DecodeCase{"SurrogateIsThreeReplacements", "/%ED%A0%80", "/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        DecodeCase{"OverlongSlashIsNotASlash", "/%C0%AF", "/\xEF\xBF\xBD\xEF\xBF\xBD"},
        DecodeCase{"RawInvalidBytesToo", "/\xFF" "a", "/\xEF\xBF\xBD" "a"},
        DecodeCase{"BadEscapeStaysLiteral", "/%zz", "/%zz"},
        DecodeCase{"PercentAtEnd", "/100%", "/100%"},
        DecodeCase{"EmptyIsStartPage", "", "index.html"},
        DecodeCase{"SlashIsStartPage", "/", "index.html"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentTypeTest, ByKindOfFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-abc.js", "text/javascript; charset=utf-8"},
      {"/assets/style.CSS", "text/css; charset=utf-8"},
      {"/.well-known/assetlinks.json", "application/json"},
      {"/fonts/Lexend_400Regular.ttf", "font/ttf"},
      {"/assets/lexend.woff2", "font/woff2"},
      {"/favicon.ico", "image/x-icon"},
      {"/assets/bg.png", "image/png"},
      {"/assets/logo.svg", "image/svg+xml"},
      {"/some.dir/no-extension", "application/octet-stream"},
  };
  for (const auto& [key, type] : cases) EXPECT_EQ(content_type_for(key), type) << key;
}

}  // namespace
}  // namespace matwise
