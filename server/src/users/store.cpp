#include "users/store.hpp"

#include "db/time.hpp"
#include "domain/error.hpp"
#include "util/text.hpp"

namespace matwise::users {
namespace {

constexpr const char* kSelectUser = R"(
  SELECT id, email, first_name, last_name, phone_number, birthday, gender, country, belt_color,
         weight_category, category, condition, condition_description, email_status, is_admin,
         profile_picture_id, home_academy_id, lang, password_hash, created_at
  FROM users)";

constexpr const char* kInsertUser = R"(
  INSERT INTO users (email, email_lower, password_hash, first_name, last_name, phone_number, birthday,
                     gender, country, belt_color, weight_category, category, email_status, is_admin, lang)
  VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
  RETURNING id)";

User from_row(const db::Row& r) {
  User u;
  u.id = r.int64("id");
  u.email = r.opt_text("email");
  u.first_name = r.text("first_name");
  u.last_name = r.text("last_name");
  u.phone_number = r.opt_text("phone_number");
  u.birthday = r.opt_text("birthday");
  u.gender = r.opt_text("gender");
  u.country = r.opt_text("country");
  u.belt_color = r.opt_text("belt_color");
  u.weight_category = r.opt_text("weight_category");
  u.category = r.text("category");
  u.condition = r.opt_text("condition");
  u.condition_description = r.opt_text("condition_description");
  u.email_status = r.text("email_status");
  u.is_admin = r.boolean("is_admin");
  u.profile_picture_id = r.opt_int64("profile_picture_id");
  u.home_academy_id = r.opt_int64("home_academy_id");
  u.lang = r.text("lang");
  u.password_hash = r.opt_text("password_hash");
  u.created_at = r.text("created_at");
  return u;
}

std::optional<User> one(std::optional<db::Row> row) {
  if (!row) return std::nullopt;
  return from_row(*row);
}

// The value a Change writes: the new text, or NULL to clear.
db::Value value_of(const util::Change<std::string>& change) {
  return change && *change ? db::Value(**change) : db::Value();
}

}  // namespace

bool ProfileChanges::empty() const {
  return !first_name && !last_name && !phone_number && !birthday && !gender && !country && !belt_color &&
         !weight_category;
}

std::string normalize_email(std::string_view email) { return util::ascii_lower(util::trim(email)); }

std::optional<User> find_by_id(db::Connection& c, std::int64_t id) {
  return one(c.query_one(std::string(kSelectUser) + " WHERE id = ? AND deleted_at IS NULL", {id}));
}

std::optional<User> find_by_email(db::Connection& c, std::string_view email) {
  return one(c.query_one(std::string(kSelectUser) + " WHERE email_lower = ? AND deleted_at IS NULL",
                         {normalize_email(email)}));
}

std::int64_t insert(db::Connection& c, const NewUser& u) {
  const auto& p = u.profile;
  const db::Params params = {u.email,
                             normalize_email(u.email),
                             u.password_hash.empty() ? db::Value() : db::Value(u.password_hash),
                             u.first_name,
                             u.last_name,
                             value_of(p.phone_number),
                             value_of(p.birthday),
                             value_of(p.gender),
                             value_of(p.country),
                             value_of(p.belt_color),
                             value_of(p.weight_category),
                             u.category,
                             u.verified ? "verified" : "pending",
                             u.is_admin,
                             u.lang};
  try {
    return c.query_one(kInsertUser, params)->int64("id");
  } catch (const db::Error& e) {
    if (e.kind() == db::Error::Kind::unique_violation) throw domain::conflict("email_in_use");
    throw;
  }
}

void update_profile(db::Connection& c, std::int64_t id, const ProfileChanges& changes) {
  if (changes.empty()) return;
  // Column names are this fixed list; only the values come from the caller.
  std::string sql = "UPDATE users SET ";
  db::Params params;
  auto set = [&](const char* column, db::Value value) {
    sql += column;
    sql += " = ?, ";
    params.push_back(std::move(value));
  };
  if (changes.first_name) set("first_name", *changes.first_name);
  if (changes.last_name) set("last_name", *changes.last_name);
  const std::pair<const char*, const util::Change<std::string>*> optional_fields[] = {
      {"phone_number", &changes.phone_number}, {"birthday", &changes.birthday},
      {"gender", &changes.gender},             {"country", &changes.country},
      {"belt_color", &changes.belt_color},     {"weight_category", &changes.weight_category},
  };
  for (const auto& [column, change] : optional_fields) {
    if (*change) set(column, value_of(*change));
  }
  sql += "updated_at = ? WHERE id = ?";
  params.push_back(db::now_utc());
  params.push_back(id);
  c.execute(sql, params);
}

}  // namespace matwise::users
