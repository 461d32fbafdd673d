#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.hpp"
#include "util/change.hpp"

// The users table: accounts and their profile fields.
namespace matwise::users {

struct User {
  std::int64_t id = 0;
  std::optional<std::string> email;  // owner-managed members have none
  std::string first_name;
  std::string last_name;
  std::optional<std::string> phone_number;
  std::optional<std::string> birthday;  // "YYYY-MM-DD"
  std::optional<std::string> gender;
  std::optional<std::string> country;
  std::optional<std::string> belt_color;
  std::optional<std::string> weight_category;
  std::string category;  // student / professor
  std::optional<std::string> condition;
  std::optional<std::string> condition_description;
  std::string email_status;  // pending / verified
  bool is_admin = false;
  std::optional<std::int64_t> profile_picture_id;
  std::optional<std::int64_t> home_academy_id;
  std::string lang;
  std::optional<std::string> password_hash;  // never leaves the server
  std::string created_at;
};

// Profile fields a user (or an administrator) may write. Names are never
// cleared; the other fields clear when sent empty.
struct ProfileChanges {
  std::optional<std::string> first_name;
  std::optional<std::string> last_name;
  util::Change<std::string> phone_number;
  util::Change<std::string> birthday;
  util::Change<std::string> gender;
  util::Change<std::string> country;
  util::Change<std::string> belt_color;
  util::Change<std::string> weight_category;

  bool empty() const;
};

struct NewUser {
  std::string email;
  std::string password_hash;  // empty for accounts that cannot sign in
  std::string first_name;
  std::string last_name;
  ProfileChanges profile;  // the optional fields given at sign-up
  std::string category = "student";
  bool verified = false;
  bool is_admin = false;
  std::string lang = "fr";
};

// Trimmed and lower-cased: the form e-mails are compared in.
std::string normalize_email(std::string_view email);

// Live accounts only (tombstones of deleted accounts are never found).
std::optional<User> find_by_id(db::Connection& c, std::int64_t id);
std::optional<User> find_by_email(db::Connection& c, std::string_view email);

// Raises domain::conflict("email_in_use") when the address is taken in any case.
std::int64_t insert(db::Connection& c, const NewUser& user);

void update_profile(db::Connection& c, std::int64_t id, const ProfileChanges& changes);

}  // namespace matwise::users
