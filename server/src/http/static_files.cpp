/*
 * Serves a built client from a root directory. serve decodes and splits the request path, joins
 * the safe segments onto the root and asks load for the file, falling back to the root's
 * index.html for missing paths outside assets/. load stats the file and reuses the cached shared
 * File while its time and size are unchanged, storing files up to kCacheLimit under cache_mutex_.
 * For .html files load also computes the inline style hashes, which serve returns with HTML pages.
 */
#include "http/static_files.hpp"

#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include <fstream>
#include <sstream>
#include <vector>

#include "http/mime.hpp"

namespace matwise::http {
namespace {

// 4 MiB is 4,194,304 bytes; larger files are still served but are read from disk on every request.
constexpr std::uintmax_t kCacheLimit = 4 * 1024 * 1024;
constexpr std::string_view kIndex = "index.html";

// Splits a decoded path into segments, refusing anything that could name a
// file outside the root: "..", ".", backslashes and NUL bytes. The path was
// decoded once before this, so "%2e%2e" arrives here as "..".
bool safe_segments(std::string_view path, std::vector<std::string_view>& out) {
  std::size_t start = 0;
  // The loop runs while start <= size so the last segment is read. For "a/b", start 0 gives "a",
  // start 2 finds no slash and gives "b", and start 4 ends the loop. Empty segments from "//" are
  // skipped.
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

// The copy keeps the length of s byte for byte, so inline_style_hashes can use positions found in
// the copy on the original.
std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string sha256_source(std::string_view text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(b64) + "'";
}

bool ends_with_html(std::string_view name) {
  return name.size() > 5 && lower(name.substr(name.size() - 5)) == ".html";
}

}  // namespace

std::string inline_style_hashes(std::string_view html) {
  // Searched in a lower-cased copy; the text hashed comes from the original.
  const auto folded = lower(html);
  std::string out;
  std::size_t pos = 0;
  // For "<style>a{}</style>": after_name is 6, open_end is 6 and close is 10, so the text is
  // "a{}". The search then resumes at 17.
  while ((pos = folded.find("<style", pos)) != std::string::npos) {
    const auto after_name = pos + 6;
    if (after_name >= folded.size()) break;
    const char next = folded[after_name];
    if (next != '>' && next != '/' && !std::isspace(static_cast<unsigned char>(next))) {
      pos = after_name;  // <styles>, <style-x>: another element
      continue;
    }
    const auto open_end = folded.find('>', after_name);
    if (open_end == std::string::npos) break;
    const auto close = folded.find("</style", open_end + 1);
    if (close == std::string::npos) break;
    // The parser turns CR LF and lone CR into LF before the browser hashes.
    std::string text;
    text.reserve(close - open_end - 1);
    for (auto i = open_end + 1; i < close; ++i) {
      // For example, "a\r\nb\rc" becomes "a\nb\nc". Skipping the LF after a CR keeps a CR LF pair
      // from giving two breaks.
      if (html[i] == '\r') {
        text += '\n';
        if (i + 1 < close && html[i + 1] == '\n') ++i;
      } else {
        text += html[i];
      }
    }
    if (!out.empty()) out += ' ';
    out += sha256_source(text);
    pos = close + 7;
  }
  return out;
}

StaticFiles::StaticFiles(std::filesystem::path root) : root_(std::move(root)) {}

std::shared_ptr<const StaticFiles::File> StaticFiles::load(const std::filesystem::path& file) const {
  // One stat per request: type, size and time together.
  struct stat st {};
  // A directory or a missing path gives nullptr, which serve treats as not found.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  const std::int64_t size = st.st_size;
  // The time is counted in nanoseconds, so 5 s and 250 ns give 5,000,000,250. An edit within the
  // same second still misses the cache.
  const std::int64_t mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  const auto& key = file.native();
  {
    std::shared_lock lock(cache_mutex_);
    auto it = cache_.find(key);
    // Both values must match; otherwise the file is read again and the entry replaced.
    if (it != cache_.end() && it->second.mtime_ns == mtime && it->second.size == size) return it->second.file;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream buf;
  buf << in.rdbuf();
  File loaded{std::move(buf).str(), {}};
  if (ends_with_html(file.filename().native())) loaded.style_hashes = inline_style_hashes(loaded.content);
  auto shared = std::make_shared<const File>(std::move(loaded));
  if (static_cast<std::uintmax_t>(size) <= kCacheLimit) {
    // Two threads that miss at once both read the file, and the later assignment replaces the
    // earlier entry.
    std::unique_lock lock(cache_mutex_);
    cache_[key] = Entry{mtime, size, shared};
  }
  return shared;
}

namespace {

StaticFiles::Result refused(StaticFiles::Outcome outcome) {
  StaticFiles::Result r;
  r.outcome = outcome;
  return r;
}

}  // namespace

StaticFiles::Result StaticFiles::serve(const Request& req) const {
  auto decoded = percent_decode(req.path(), false);
  std::vector<std::string_view> segments;
  // A path that fails decoding, or that holds ".", "..", a backslash or a NUL, is refused before
  // any filesystem access.
  if (!decoded || !safe_segments(*decoded, segments)) return refused(Outcome::bad_path);

  const bool under_assets = !segments.empty() && segments.front() == "assets";
  std::filesystem::path file = root_;
  for (auto s : segments) file /= std::string(s);

  // With no segments ("/"), no load is tried, so the request falls through to index.html.
  auto content = segments.empty() ? nullptr : load(file);
  std::string_view name = segments.empty() ? kIndex : segments.back();
  bool is_document = segments.empty() || (segments.size() == 1 && segments.front() == kIndex);
  // For example, "/settings/profile" has no file and is not under assets, so it gets index.html
  // with status 200.
  if (!content) {
    // A missing hashed asset is an old build's file: answering the document
    // in its place would hand HTML to a script loader.
    if (under_assets) return refused(Outcome::not_found);
    content = load(root_ / std::string(kIndex));
    if (!content) return refused(Outcome::not_found);
    name = kIndex;
    is_document = true;
  }

  Response res;
  res.status = 200;
  res.headers.emplace_back("Content-Type", std::string(content_type_for(name)));
  if (under_assets && !is_document) {
    res.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
  } else {
    res.headers.emplace_back("Cache-Control", "no-cache");
  }
  res.body = content->content;
  res.omit_body = req.method == "HEAD";
  Result out;
  out.outcome = Outcome::served;
  out.response = std::move(res);
  // Any served name ending in .html counts, not only index.html, and only such pages carry style
  // hashes.
  out.document = ends_with_html(name);
  if (out.document) out.style_hashes = content->style_hashes;
  return out;
}

}  // namespace matwise::http
