#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "db/database.hpp"

// Guessing join codes is slowed like guessing passwords: unknown codes are
// counted per caller and per address, and too many lock joining for a while.
// The one place academies talk to the lockout counters; `key` is the secret
// their subjects are hashed with.
namespace matwise::academies::join_limit {

// Answers 429 while either counter is locked.
void ensure_allowed(db::Database& db, std::string_view key, std::int64_t user_id, const std::string& address);
// Counts an unknown code; answers 429 when this one reached the limit.
void record_unknown_code(db::Database& db, std::string_view key, std::int64_t user_id, const std::string& address);

}  // namespace matwise::academies::join_limit
