#include "http/static_files.hpp"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "http/mime.hpp"

namespace matwise::http {
namespace {

constexpr std::uintmax_t kCacheLimit = 4 * 1024 * 1024;
constexpr std::string_view kIndex = "index.html";

// Splits a decoded path into segments, refusing anything that could name a
// file outside the root: "..", ".", backslashes and NUL bytes. The path was
// decoded once before this, so "%2e%2e" arrives here as "..".
bool safe_segments(std::string_view path, std::vector<std::string_view>& out) {
  std::size_t start = 0;
  while (start <= path.size()) {
    auto slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    auto seg = path.substr(start, slash - start);
    if (!seg.empty()) {
      if (seg == "." || seg == "..") return false;
      if (seg.find('\\') != std::string_view::npos || seg.find('\0') != std::string_view::npos) return false;
      out.push_back(seg);
    }
    start = slash + 1;
  }
  return true;
}

}  // namespace

StaticFiles::StaticFiles(std::filesystem::path root) : root_(std::move(root)) {}

std::shared_ptr<const std::string> StaticFiles::load(const std::filesystem::path& file) const {
  // One stat per request: type, size and time together.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  const std::int64_t size = st.st_size;
  const std::int64_t mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  const auto& key = file.native();
  {
    std::shared_lock lock(cache_mutex_);
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second.mtime_ns == mtime && it->second.size == size) return it->second.content;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream buf;
  buf << in.rdbuf();
  auto content = std::make_shared<const std::string>(std::move(buf).str());
  if (static_cast<std::uintmax_t>(size) <= kCacheLimit) {
    std::unique_lock lock(cache_mutex_);
    cache_[key] = Entry{mtime, size, content};
  }
  return content;
}

StaticFiles::Result StaticFiles::serve(const Request& req) const {
  auto decoded = percent_decode(req.path(), false);
  std::vector<std::string_view> segments;
  if (!decoded || !safe_segments(*decoded, segments)) return {Outcome::bad_path, {}};

  const bool under_assets = !segments.empty() && segments.front() == "assets";
  std::filesystem::path file = root_;
  for (auto s : segments) file /= std::string(s);

  auto content = segments.empty() ? nullptr : load(file);
  std::string_view name = segments.empty() ? kIndex : segments.back();
  bool is_document = segments.empty() || (segments.size() == 1 && segments.front() == kIndex);
  if (!content) {
    // A missing hashed asset is an old build's file: answering the document
    // in its place would hand HTML to a script loader.
    if (under_assets) return {Outcome::not_found, {}};
    content = load(root_ / std::string(kIndex));
    if (!content) return {Outcome::not_found, {}};
    name = kIndex;
    is_document = true;
  }

  Response res;
  res.status = 200;
  res.headers.emplace_back("Content-Type", std::string(content_type_for(name)));
  res.headers.emplace_back("X-Content-Type-Options", "nosniff");
  if (under_assets && !is_document) {
    res.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
  } else {
    res.headers.emplace_back("Cache-Control", "no-cache");
  }
  res.body = *content;
  res.omit_body = req.method == "HEAD";
  return {Outcome::served, std::move(res)};
}

}  // namespace matwise::http
