#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/database.hpp"
#include "http/context.hpp"

// A user's physical condition: how fit he is today, with a short note.
namespace matwise::users {

inline constexpr std::size_t kConditionDescriptionMax = 500;

struct Condition {
  std::optional<std::string> condition;  // one of the six codes
  std::optional<std::string> description;
};

// 404 when the caller shares no academy with the user, 403 when he may see
// the profile but not this health data.
Condition get_condition(db::Database& db, const http::Caller& caller, std::int64_t user_id);

// No condition clears both; a blank description is stored as none.
Condition set_condition(db::Database& db, const http::Caller& caller, std::int64_t user_id, const Condition& value);

}  // namespace matwise::users
