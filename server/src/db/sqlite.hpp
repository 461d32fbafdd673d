#pragma once

#include <filesystem>
#include <memory>

#include "db/database.hpp"

namespace matwise::db {

// Opens (creating when missing) the SQLite file with WAL, foreign keys and a
// busy timeout.
std::unique_ptr<Connection> open_sqlite(const std::filesystem::path& file);

}  // namespace matwise::db
