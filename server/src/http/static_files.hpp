#pragma once

#include <filesystem>
#include <memory>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "http/request.hpp"

namespace matwise::http {

// Serves the built client: files as they are, hashed /assets/ for a year, and
// the client document for every other path so the client's router can read it.
class StaticFiles {
 public:
  enum class Outcome { served, not_found, bad_path };
  struct Result {
    Outcome outcome = Outcome::not_found;
    Response response;  // filled when served
    // An HTML page (the client document): it gets the page's policy.
    bool document = false;
    // CSP sources for the page's own inline <style> elements.
    std::string style_hashes;
  };

  explicit StaticFiles(std::filesystem::path root);

  // GET or HEAD of a path outside /api/.
  Result serve(const Request& req) const;

 private:
  struct File {
    std::string content;
    std::string style_hashes;  // HTML files only
  };
  struct Entry {
    std::int64_t mtime_ns;
    std::int64_t size;
    std::shared_ptr<const File> file;
  };
  // Small files stay in memory, checked against the file's time and size on
  // every use, so a rebuilt client is picked up without a restart.
  std::shared_ptr<const File> load(const std::filesystem::path& file) const;

  std::filesystem::path root_;
  mutable std::shared_mutex cache_mutex_;
  mutable std::unordered_map<std::string, Entry> cache_;
};

// "'sha256-…' 'sha256-…'": a Content-Security-Policy source for the text of
// each <style> element of an HTML page, hashed as a browser hashes it (line
// breaks normalised to LF), so the build's own inline styles may apply and
// nothing else inline may.
std::string inline_style_hashes(std::string_view html);

}  // namespace matwise::http
