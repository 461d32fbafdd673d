#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "db/database.hpp"

namespace matwise::db {

// "postgresql://…" or "postgres://…" selects PostgreSQL; anything else is a
// SQLite file, given as a path or as "sqlite:PATH" / "sqlite://PATH".
bool is_postgres_url(std::string_view url);
std::filesystem::path sqlite_path_of(std::string_view url);

std::unique_ptr<Database> open_database(const std::string& url, std::size_t pool_size);

// The URL with any password replaced, for logs.
std::string redact_url(std::string_view url);

}  // namespace matwise::db
