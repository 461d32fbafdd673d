#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  std::optional<std::string> profile_picture_key;  // the stored file, for its address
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

// Maps a row holding the users columns by their names (and
// profile_picture_key): for queries that join users to other tables.
User from_row(const db::Row& row);
// Those columns of `users u`, for such queries.
inline constexpr const char* kColumns = R"(
  u.id, u.email, u.first_name, u.last_name, u.phone_number, u.birthday, u.gender, u.country, u.belt_color,
  u.weight_category, u.category, u.condition, u.condition_description, u.email_status, u.is_admin,
  u.profile_picture_id, u.home_academy_id, u.lang, u.password_hash, u.created_at,
  (SELECT storage_key FROM uploads WHERE uploads.id = u.profile_picture_id) AS profile_picture_key)";

// Live accounts only (tombstones of deleted accounts are never found).
std::optional<User> find_by_id(db::Connection& c, std::int64_t id);
std::optional<User> find_by_email(db::Connection& c, std::string_view email);

// Raises domain::conflict("email_in_use") when the address is taken in any
// case. An empty e-mail makes an account without one (owner-managed).
std::int64_t insert(db::Connection& c, const NewUser& user);

void update_profile(db::Connection& c, std::int64_t id, const ProfileChanges& changes);

// Points the account at its new photo (an upload), or at none.
void set_photo(db::Connection& c, std::int64_t id, std::optional<std::int64_t> upload_id);

// The physical condition; no condition clears the description too.
void set_condition(db::Connection& c, std::int64_t id, const std::optional<std::string>& condition,
                   const std::optional<std::string>& description);

// The address the account signs in with, proven by the change that sets it.
void set_email(db::Connection& c, std::int64_t id, const std::string& email);

// Rewrites the folded names and e-mail the member search and sort read;
// every change of those fields calls it.
void refresh_search_text(db::Connection& c, std::int64_t id);

// Live accounts for administrators, oldest first, optionally those whose
// names or e-mail contain `search` (folded as the search column is).
std::vector<User> list_live(db::Connection& c, const std::string& search, std::int64_t limit, std::int64_t offset);
std::int64_t count_live(db::Connection& c, const std::string& search);

// The tombstone: personal fields scrubbed, the e-mail freed, sessions,
// tokens, second factor, memberships, graduations, sport profiles, licences
// and photo gone; rows of history keep their reference to it. Answers the
// photo's file key, to remove once the transaction committed.
std::optional<std::string> soft_delete(db::Connection& c, std::int64_t id);

}  // namespace matwise::users
