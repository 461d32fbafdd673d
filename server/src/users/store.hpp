#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/database.hpp"
#include "http/error.hpp"

namespace matwise::users {

// Trimmed and lower-cased: the form e-mails are compared in.
std::string normalize_email(std::string_view email);
bool valid_email(std::string_view email);

// Live accounts only (tombstones of deleted accounts are never found).
std::optional<db::Row> find_by_id(db::Connection& c, std::int64_t id);
std::optional<db::Row> find_by_email(db::Connection& c, std::string_view email);

// The User record as the client reads it.
nlohmann::json to_json(const db::Row& user);

// Competition age category from a "YYYY-MM-DD" birthday: age is the current
// calendar year minus the birth year. Empty when the birthday is unknown.
std::string age_category(std::string_view birthday, int current_year);

// Profile columns and their values, read from a request body by their wire
// names. Only these columns can ever be written from a body.
using Columns = std::vector<std::pair<std::string, db::Value>>;

// Reads the profile fields present in `body` into `out`; problems go to
// `errors` under the wire name. With `require_names` (sign-up) the first and
// last names must be present.
void read_profile_fields(const nlohmann::json& body, bool require_names, Columns& out, http::FieldErrors& errors);

struct NewAccount {
  std::string email;
  std::string password_hash;
  Columns profile;
  std::string category = "student";
  bool verified = false;
  bool is_admin = false;
  std::string lang = "fr";
};

// Inserts the account; 409 "email_in_use" when the address is taken in any case.
std::int64_t create(db::Connection& c, const NewAccount& account);

// Writes the given profile columns (from read_profile_fields only).
void update_profile(db::Connection& c, std::int64_t id, const Columns& columns);

}  // namespace matwise::users
