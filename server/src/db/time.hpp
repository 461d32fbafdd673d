#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace matwise::db {

// Instants are stored as fixed-width UTC text "YYYY-MM-DDTHH:MM:SS.sssZ" so
// text order is time order on SQLite; PostgreSQL results are normalised to the
// same form by its engine.
std::string format_utc(std::chrono::system_clock::time_point tp);
std::string now_utc();
// The fixed-width form back to a time point; nothing when the text is not in it.
std::optional<std::chrono::system_clock::time_point> parse_utc(std::string_view text);

// "2024-01-02 03:04:05.123456+00" (PostgreSQL, session time zone UTC) to the
// fixed-width form; texts it does not recognise are returned unchanged.
std::string normalize_pg_timestamp(std::string_view pg);

}  // namespace matwise::db
