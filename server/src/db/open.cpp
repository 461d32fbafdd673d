#include "db/open.hpp"

#include "db/postgres.hpp"
#include "db/sqlite.hpp"

namespace matwise::db {

bool is_postgres_url(std::string_view url) {
  return url.starts_with("postgresql://") || url.starts_with("postgres://");
}

std::filesystem::path sqlite_path_of(std::string_view url) {
  if (url.starts_with("sqlite://")) return std::filesystem::path(url.substr(9));
  if (url.starts_with("sqlite:")) return std::filesystem::path(url.substr(7));
  return std::filesystem::path(url);
}

std::unique_ptr<Database> open_database(const std::string& url, std::size_t pool_size) {
  if (is_postgres_url(url)) {
    auto db = std::make_unique<Database>(Engine::postgres, [url] { return open_postgres(url); }, pool_size);
    db->acquire();  // fail at start, not on the first request
    return db;
  }
  const auto path = sqlite_path_of(url);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  auto db = std::make_unique<Database>(Engine::sqlite, [path] { return open_sqlite(path); }, pool_size);
  db->acquire();
  return db;
}

std::string redact_url(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string(url);
  const auto at = url.find('@', scheme + 3);
  if (at == std::string_view::npos) return std::string(url);
  const auto colon = url.find(':', scheme + 3);
  if (colon == std::string_view::npos || colon > at) return std::string(url);
  return std::string(url.substr(0, colon + 1)) + "***" + std::string(url.substr(at));
}

}  // namespace matwise::db
