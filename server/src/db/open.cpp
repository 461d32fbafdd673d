/*
 * Turns a database URL into an opened Database and masks passwords in URLs for logs. PostgreSQL
 * URLs get a libpq connection factory; anything else names a SQLite file. One connection is
 * acquired at once, so a bad URL or file fails at startup.
 */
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
  // SQLite creates a missing file but not missing folders, so those are made first.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  auto db = std::make_unique<Database>(Engine::sqlite, [path] { return open_sqlite(path); }, pool_size);
  db->acquire();
  return db;
}

std::string redact_url(std::string_view url) {
  std::string out(url);
  // user:password@host
  const auto scheme = out.find("://");
  if (scheme != std::string::npos) {
    const auto at = out.find('@', scheme + 3);
    const auto colon = out.find(':', scheme + 3);
    if (at != std::string::npos && colon != std::string::npos && colon < at) {
      out.replace(colon + 1, at - colon - 1, "***");
    }
  }
  // ?password=… in the query string
  for (auto pos = out.find("password="); pos != std::string::npos; pos = out.find("password=", pos + 1)) {
    const auto start = pos + 9;
    const auto end = out.find('&', start);
    // Masks up to the next & or the end: "?password=x&ssl=1" becomes "?password=***&ssl=1".
    out.replace(start, (end == std::string::npos ? out.size() : end) - start, "***");
  }
  return out;
}

}  // namespace matwise::db
