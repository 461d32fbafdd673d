#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "db/database.hpp"

namespace matwise::db {

// Connects with a libpq connection string or URL; the session runs in UTC,
// with ISO dates and UTF-8 texts.
std::unique_ptr<Connection> open_postgres(const std::string& conninfo);

// Rewrites `?` placeholders to `$1…` outside quoted texts, quoted names and
// comments, so domain SQL is written once for both engines.
std::string rewrite_placeholders(std::string_view sql);

}  // namespace matwise::db
