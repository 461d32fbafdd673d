#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"
#include "graduations/store.hpp"
#include "http/context.hpp"
#include "util/dates.hpp"

// Rights and checks around a user's graduations. A user the caller may not
// read is not found (404); a reader who may not write is refused (403).
// Every change sets the user's belt to that of his latest graduation in the
// same transaction.
namespace matwise::graduations {

struct Input {
  std::optional<std::int64_t> sport_id;  // create: must name the path's sport; update: may move it
  std::string belt_color;
  int stripes = 0;
  util::Day date_awarded;
  std::optional<std::string> awarded_by;
  std::optional<std::string> notes;
};

std::vector<Graduation> list(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                             std::string_view sport_slug);
Graduation create(db::Database& db, const http::Caller& caller, std::int64_t user_id, std::string_view sport_slug,
                  const Input& input);
Graduation update(db::Database& db, const http::Caller& caller, std::int64_t user_id, std::int64_t id,
                  const Input& input);
void remove(db::Database& db, const http::Caller& caller, std::int64_t user_id, std::int64_t id);

}  // namespace matwise::graduations
