/*
 * Maps the users table to User values and holds the writes on it. The reads share kSelectUser plus
 * a WHERE clause that drops soft-deleted rows, and from_row turns each result into a User. Writes
 * that touch names or e-mail also rewrite the derived search columns, so list_live and count_live
 * keep matching. Duplicate e-mails surface as a unique violation, which is turned into an
 * email_in_use conflict.
 */
#include "users/store.hpp"

#include "db/time.hpp"
#include "domain/error.hpp"
#include "files/claims.hpp"
#include "users/rules.hpp"
#include "util/text.hpp"

namespace matwise::users {
namespace {

// The photo's storage key comes from a subquery on uploads, so callers get it without a second
// query; it is NULL when there is no photo.
constexpr const char* kSelectUser = R"(
  SELECT id, email, first_name, last_name, phone_number, birthday, gender, country, belt_color,
         weight_category, category, condition, condition_description, email_status, is_admin,
         profile_picture_id, home_academy_id, lang, password_hash, created_at,
         (SELECT storage_key FROM uploads WHERE uploads.id = users.profile_picture_id) AS profile_picture_key
  FROM users)";

// Eighteen columns and eighteen placeholders; the Params in insert must list their values in
// exactly this order.
constexpr const char* kInsertUser = R"(
  INSERT INTO users (email, email_lower, password_hash, first_name, last_name, phone_number, birthday,
                     gender, country, belt_color, weight_category, category, email_status, is_admin, lang,
                     search_text, first_name_key, last_name_key)
  VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
  RETURNING id)";

}  // namespace

// Nullable columns map to optionals; first_name, last_name, category, email_status, lang and
// created_at are read as plain text.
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
  u.profile_picture_key = r.opt_text("profile_picture_key");
  return u;
}

namespace {

std::optional<User> one(std::optional<db::Row> row) {
  if (!row) return std::nullopt;
  return from_row(*row);
}

// The value a Change writes: the new text, or NULL to clear.
db::Value value_of(const util::Change<std::string>& change) {
  // Both an absent change and a clearing change give NULL. update_profile calls this only for
  // present changes, while insert relies on absent meaning NULL.
  return change && *change ? db::Value(**change) : db::Value();
}

}  // namespace

bool ProfileChanges::empty() const {
  return !first_name && !last_name && !phone_number && !birthday && !gender && !country && !belt_color &&
         !weight_category;
}

// Surrounding spaces and ASCII case are removed, so e-mails that differ only in these share one
// email_lower.
std::string normalize_email(std::string_view email) { return util::ascii_lower(util::trim(email)); }

std::optional<User> find_by_id(db::Connection& c, std::int64_t id) {
  // Soft-deleted users are invisible to find_by_id and find_by_email, so deleted accounts read as
  // not found upstream.
  return one(c.query_one(std::string(kSelectUser) + " WHERE id = ? AND deleted_at IS NULL", {id}));
}

std::optional<User> find_by_email(db::Connection& c, std::string_view email) {
  return one(c.query_one(std::string(kSelectUser) + " WHERE email_lower = ? AND deleted_at IS NULL",
                         {normalize_email(email)}));
}

std::int64_t insert(db::Connection& c, const NewUser& u) {
  const auto& p = u.profile;
  const bool has_email = !u.email.empty();
  // An empty e-mail or password hash becomes NULL. The derived columns come from the given names:
  // first name "Abc", last name "Def" and no e-mail give search_text "abc def " and the keys "abc"
  // and "def".
  const db::Params params = {has_email ? db::Value(u.email) : db::Value(),
                             has_email ? db::Value(normalize_email(u.email)) : db::Value(),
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
                             u.lang,
                             search_text(u.first_name, u.last_name, u.email),
                             search_fold(u.first_name),
                             search_fold(u.last_name)};
  try {
    return c.query_one(kInsertUser, params)->int64("id");
  } catch (const db::Error& e) {
    // Any unique violation is reported as email_in_use; other database errors propagate unchanged.
    if (e.kind() == db::Error::Kind::unique_violation) throw domain::conflict("email_in_use");
    throw;
  }
}

void update_profile(db::Connection& c, std::int64_t id, const ProfileChanges& changes) {
  // Nothing to set returns early, so there is no empty SET list and no updated_at touch.
  if (changes.empty()) return;
  // Column names are this fixed list; only the values come from the caller.
  std::string sql = "UPDATE users SET ";
  db::Params params;
  auto set = [&](const char* column, db::Value value) {
    // Every set leaves a trailing comma that the fixed updated_at clause closes. With first_name
    // and gender changed, the statement is UPDATE users SET first_name = ?, gender = ?, updated_at
    // = ? WHERE id = ? with four parameters.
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
    // Only fields the caller sent are written; a clearing change writes NULL through value_of.
    if (*change) set(column, value_of(*change));
  }
  sql += "updated_at = ? WHERE id = ?";
  params.push_back(db::now_utc());
  params.push_back(id);
  c.execute(sql, params);
  // This runs after the UPDATE because refresh_search_text rebuilds from the stored row, not from
  // changes.
  if (changes.first_name || changes.last_name) refresh_search_text(c, id);
}

void refresh_search_text(db::Connection& c, std::int64_t id) {
  const auto row = c.query_one("SELECT first_name, last_name, email FROM users WHERE id = ?", {id});
  if (!row) return;
  const auto& first = row->text("first_name");
  const auto& last = row->text("last_name");
  c.execute("UPDATE users SET search_text = ?, first_name_key = ?, last_name_key = ? WHERE id = ?",
            {search_text(first, last, row->opt_text("email").value_or("")), search_fold(first), search_fold(last), id});
}

namespace {

// '%' and '_' typed by a person are letters, not patterns.
std::string like_pattern(const std::string& search) {
  std::string p = "%";
  for (char ch : search_fold(util::trim(search))) {
    // Backslash is escaped too, since it is the ESCAPE character declared in kLiveWhere; for
    // example, 50_% becomes %50\_\%%.
    if (ch == '%' || ch == '_' || ch == '\\') p += '\\';
    p += ch;
  }
  // The surrounding % signs make this a substring match; an empty search yields %%, which matches
  // every row.
  return p + "%";
}

constexpr const char* kLiveWhere = " WHERE deleted_at IS NULL AND search_text LIKE ? ESCAPE '\\'";

}  // namespace

std::vector<User> list_live(db::Connection& c, const std::string& search, std::int64_t limit, std::int64_t offset) {
  std::vector<User> out;
  // Ordering by id gives LIMIT and OFFSET a fixed order, and count_live uses the same WHERE so the
  // total agrees with the pages.
  for (const auto& r : c.query(std::string(kSelectUser) + kLiveWhere + " ORDER BY id LIMIT ? OFFSET ?",
                               {like_pattern(search), limit, offset})) {
    out.push_back(from_row(r));
  }
  return out;
}

std::int64_t count_live(db::Connection& c, const std::string& search) {
  return c.query_one(std::string("SELECT COUNT(*) AS n FROM users") + kLiveWhere, {like_pattern(search)})->int64("n");
}

void set_photo(db::Connection& c, std::int64_t id, std::optional<std::int64_t> upload_id) {
  // No upload id sets the column to NULL; the old upload is released by the caller.
  c.execute("UPDATE users SET profile_picture_id = ?, updated_at = ? WHERE id = ?",
            {upload_id ? db::Value(*upload_id) : db::Value(), db::now_utc(), id});
}

void set_condition(db::Connection& c, std::int64_t id, const std::optional<std::string>& condition,
                   const std::optional<std::string>& description) {
  const auto value = [](const std::optional<std::string>& v) { return v ? db::Value(*v) : db::Value(); };
  c.execute("UPDATE users SET condition = ?, condition_description = ?, updated_at = ? WHERE id = ?",
            {value(condition), value(condition ? description : std::nullopt), db::now_utc(), id});
}

void set_email(db::Connection& c, std::int64_t id, const std::string& email) {
  try {
    // Changing the e-mail also marks it verified, and the update applies only to a live user.
    c.execute(
        "UPDATE users SET email = ?, email_lower = ?, email_status = 'verified', updated_at = ? "
        "WHERE id = ? AND deleted_at IS NULL",
        {email, normalize_email(email), db::now_utc(), id});
  } catch (const db::Error& e) {
    if (e.kind() == db::Error::Kind::unique_violation) throw domain::conflict("email_in_use");
    throw;
  }
  refresh_search_text(c, id);
}

std::optional<std::string> soft_delete(db::Connection& c, std::int64_t id) {
  const auto now = db::now_utc();
  // The photo id is read before the UPDATE below nulls profile_picture_id, so it can still be
  // released at the end.
  const auto user = find_by_id(c, id);
  const auto photo = user ? user->profile_picture_id : std::nullopt;
  // The user's rows in these tables are deleted outright.
  c.execute("DELETE FROM auth_sessions WHERE user_id = ?", {id});
  c.execute("DELETE FROM account_tokens WHERE user_id = ?", {id});
  c.execute("DELETE FROM mfa_settings WHERE user_id = ?", {id});
  c.execute("DELETE FROM mfa_backup_codes WHERE user_id = ?", {id});
  c.execute("DELETE FROM mfa_challenges WHERE user_id = ?", {id});
  c.execute("DELETE FROM academy_memberships WHERE user_id = ?", {id});
  c.execute("DELETE FROM graduations WHERE user_id = ?", {id});
  c.execute("DELETE FROM sport_profiles WHERE user_id = ?", {id});
  c.execute("DELETE FROM federation_licenses WHERE user_id = ?", {id});
  // The users row itself stays as a tombstone, with personal fields blanked and deleted_at set, so
  // find_by_id no longer returns it while its id remains.
  c.execute(R"(
    UPDATE users SET email = NULL, email_lower = NULL, password_hash = NULL, first_name = '', last_name = '',
           phone_number = NULL, birthday = NULL, gender = NULL, country = NULL, belt_color = NULL,
           weight_category = NULL, condition = NULL, condition_description = NULL, profile_picture_id = NULL,
           home_academy_id = NULL, is_admin = FALSE, search_text = '', first_name_key = '', last_name_key = '', deleted_at = ?, updated_at = ?
    WHERE id = ?)",
            {now, now, id});
  // Releasing with no replacement answers the old photo's storage key, if there is one, for
  // removal after commit.
  return files::release_replaced(c, photo, std::nullopt);
}

}  // namespace matwise::users
