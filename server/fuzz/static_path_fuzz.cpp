// StaticFiles::serve over any request target. The client folder sits beside
// files that no path may reach (one in its parent, one in a sibling folder
// whose name starts like it); whatever is sent, an answer is one of the
// client's own files or a refusal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "http/static_files.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIndex = "<!doctype html><title>fuzz</title>";
constexpr std::string_view kScript = "console.log('fuzz');";
constexpr std::string_view kRobots = "User-agent: *";

fs::path g_dir;
std::unique_ptr<matwise::http::StaticFiles> g_files;

void write(const fs::path& file, std::string_view content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (fs::temp_directory_path() / "matwise-fuzz-static.XXXXXX").string();
  check(::mkdtemp(pattern.data()) != nullptr);
  g_dir = pattern;
  write(g_dir / "client/index.html", kIndex);
  write(g_dir / "client/assets/index-3f2a9c.js", kScript);
  write(g_dir / "client/robots.txt", kRobots);
  write(g_dir / "secret.txt", "TOP SECRET");
  write(g_dir / "client-old/index.html", "TOP SECRET");
  g_files = std::make_unique<matwise::http::StaticFiles>(g_dir / "client");
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(g_dir, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  matwise::http::Request request;
  request.method = "GET";
  request.target.assign(reinterpret_cast<const char*>(data), size);
  const auto result = g_files->serve(request);
  using Outcome = matwise::http::StaticFiles::Outcome;
  if (result.outcome == Outcome::served) {
    const std::string& body = result.response.body;
    check(body == kIndex || body == kScript || body == kRobots);
    check(result.response.status == 200);
  } else {
    check(result.outcome == Outcome::not_found || result.outcome == Outcome::bad_path);
  }
  return 0;
}
