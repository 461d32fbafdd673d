#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "athletes/rules.hpp"
#include "athletes/store.hpp"
#include "http/body_reader.hpp"

namespace matwise::athletes {

nlohmann::json to_json(const SportProfile& profile);
nlohmann::json to_json(const Licence& licence);
nlohmann::json to_json(const TechniqueLists& lists);
nlohmann::json to_json(const std::vector<TagWeight>& tags);

// {description, gameplan, gameStyle}: each optional, absent or blank is empty.
ProfileTexts read_profile(http::BodyReader& in);

struct LicenceInput {
  std::string primary_identifier;
  std::optional<std::string> expires_at;  // "YYYY-MM-DD"
};

// {primaryIdentifier, expiresAt}: the number 1 to 128 characters once
// trimmed, digits only where the federation says so; the expiry a day (or
// the day of a date-time), null for none. Problems are left in the reader.
LicenceInput read_licence(http::BodyReader& in, bool digits_only);

}  // namespace matwise::athletes
