#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/database.hpp"
#include "http/context.hpp"
#include "stages/json.hpp"
#include "stages/validation.hpp"

// Who may see and do what with a workshop. Administrators review every
// workshop; an academy's owners propose and edit its workshops, and so does
// whoever proposed one. A workshop the caller may not see answers not found.
namespace matwise::stages {

std::vector<StageView> list(db::Database& db, const http::Caller& caller, const Period& period);
StageView get(db::Database& db, const http::Caller& caller, std::int64_t id);

// A proposal; with `confirmed` (administrators only) a confirmed workshop,
// validated unless another status is sent.
StageView create(db::Database& db, const http::Caller& caller, const StageInput& input, bool confirmed);
StageView update(db::Database& db, const http::Caller& caller, std::int64_t id, const StageInput& input);
void remove(db::Database& db, const http::Caller& caller, std::int64_t id);

// An academy the caller owns asks to host the workshop; a pending workshop
// becomes requested.
StageView request_hosting(db::Database& db, const http::Caller& caller, std::int64_t id, std::int64_t academy_id,
                          const std::string& message);
StageView validate(db::Database& db, const http::Caller& caller, std::int64_t id);

// Validates a workshop without a caller (the command line); nothing when it does not exist.
std::optional<StageRow> validate_unattended(db::Database& db, std::int64_t id);

}  // namespace matwise::stages
