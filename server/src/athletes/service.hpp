#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "athletes/store.hpp"
#include "db/database.hpp"
#include "http/body_reader.hpp"
#include "http/context.hpp"

// Rights around a user's athlete records. A user whose records the caller
// may not read is not found (404); a reader who may not write is refused
// (403). Bodies are read only once the caller's rights are settled, so a
// stranger learns nothing from a validation answer.
namespace matwise::athletes {

std::vector<SportProfile> list_sport_profiles(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                                              std::string_view lang);
// Body {description, gameplan, gameStyle}; creates or replaces the profile.
SportProfile save_sport_profile(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                                std::string_view sport_slug, http::BodyReader& body, std::string_view lang);

// `zone` names the calendar "today" is read in, for the expired flags.
std::vector<Licence> list_licences(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                                   const std::string& zone);
// Body {primaryIdentifier, expiresAt}; creates or replaces the licence.
Licence save_licence(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                     std::string_view federation_slug, http::BodyReader& body, const std::string& zone);
void delete_licence(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                    std::string_view federation_slug);

// The fighter profile over every academy, or over one.
TechniqueLists technique_stats(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                               std::optional<std::int64_t> academy_id);
std::vector<TagWeight> tag_stats(db::Database& db, const http::Caller& caller, std::int64_t user_id,
                                 std::optional<std::int64_t> academy_id);

}  // namespace matwise::athletes
