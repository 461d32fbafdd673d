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
    Outcome outcome;
    Response response;  // filled when served
  };

  explicit StaticFiles(std::filesystem::path root);

  // GET or HEAD of a path outside /api/.
  Result serve(const Request& req) const;

 private:
  struct Entry {
    std::int64_t mtime_ns;
    std::int64_t size;
    std::shared_ptr<const std::string> content;
  };
  // Small files stay in memory, checked against the file's time and size on
  // every use, so a rebuilt client is picked up without a restart.
  std::shared_ptr<const std::string> load(const std::filesystem::path& file) const;

  std::filesystem::path root_;
  mutable std::shared_mutex cache_mutex_;
  mutable std::unordered_map<std::string, Entry> cache_;
};

}  // namespace matwise::http
