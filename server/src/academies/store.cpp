/*
 * Reads and writes academies, their sports and memberships, and users' home academy, as SQL on a
 * db::Connection that the caller holds inside its transaction. Every academy read starts from
 * kSelectAcademy and goes through from_row; the single and listed reads skip rows with deleted_at
 * set. insert writes the creation columns, then hands the flags and sports to update. update
 * builds one UPDATE from whichever changes are present. Values are bound as parameters; only fixed
 * column names enter the SQL text.
 */
#include "academies/store.hpp"

#include "db/time.hpp"
#include "domain/error.hpp"
#include "academies/rules.hpp"

namespace matwise::academies {
namespace {

// Correlated subqueries turn each picture id into its upload's storage key, which is NULL when the
// id is NULL.
constexpr const char* kSelectAcademy = R"(
  SELECT a.id, a.name, a.description, a.size, a.phone, a.email, a.website, a.instagram_url, a.facebook_url,
         a.join_code, a.slug, a.is_draft, a.owner_id, a.profile_picture_id, a.cover_picture_id,
         a.has_landing_page, a.show_description, a.show_info, a.show_schedule, a.show_team, a.show_pricing,
         a.enable_competition_filtering, a.platform_fee_bp, a.stripe_fee_bp, a.onboarding_completed,
         a.time_zone, a.approved_at, a.created_at, a.updated_at,
         (SELECT u.storage_key FROM uploads u WHERE u.id = a.profile_picture_id) AS profile_picture_key,
         (SELECT u.storage_key FROM uploads u WHERE u.id = a.cover_picture_id) AS cover_picture_key
  FROM academies a)";

// There is no deleted_at filter, so the code of a soft-deleted academy stays taken.
constexpr const char* kJoinCodeTaken = "SELECT 1 AS taken FROM academies WHERE join_code = ?";

constexpr const char* kCountAll = "SELECT COUNT(*) AS n FROM academies WHERE deleted_at IS NULL";

// approved_at is the last value, and insert passes NULL there for drafts.
constexpr const char* kInsertAcademy = R"(
  INSERT INTO academies (name, description, size, phone, email, website, instagram_url, facebook_url,
                         join_code, is_draft, owner_id, time_zone, approved_at)
  VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
  RETURNING id)";

constexpr const char* kSoftDelete = "UPDATE academies SET deleted_at = ?, updated_at = ? WHERE id = ?";

// The is_draft condition makes a second approval change no row, which approve reports as a
// conflict.
constexpr const char* kApprove = R"(
  UPDATE academies SET is_draft = FALSE, approved_at = ?, updated_at = ?
  WHERE id = ? AND deleted_at IS NULL AND is_draft)";

// Memberships of deleted academies are left out by the callers that list them.
constexpr const char* kMembershipColumns = R"(
  SELECT m.id, m.academy_id, m.user_id, m.role, m.status, m.created_at, m.updated_at
  FROM academy_memberships m JOIN academies a ON a.id = m.academy_id)";

constexpr const char* kInsertMembership = R"(
  INSERT INTO academy_memberships (academy_id, user_id, role, status) VALUES (?, ?, ?, ?))";

// Approval makes the owner's membership whatever it was before.
constexpr const char* kUpsertOwnerMembership = R"(
  INSERT INTO academy_memberships (academy_id, user_id, role, status) VALUES (?, ?, 'owner', 'validated')
  ON CONFLICT (academy_id, user_id) DO UPDATE SET role = 'owner', status = 'validated', updated_at = ?)";

constexpr const char* kClearSports = "DELETE FROM academy_sports WHERE academy_id = ?";
constexpr const char* kInsertSport = "INSERT INTO academy_sports (academy_id, sport_id) VALUES (?, ?)";

constexpr const char* kSetHomeAcademy = "UPDATE users SET home_academy_id = ?, updated_at = ? WHERE id = ?";

Academy from_row(const db::Row& r) {
  Academy a;
  a.id = r.int64("id");
  a.name = r.text("name");
  a.description = r.text("description");
  a.size = r.opt_text("size");
  a.phone = r.opt_text("phone");
  a.email = r.opt_text("email");
  a.website = r.opt_text("website");
  a.instagram_url = r.opt_text("instagram_url");
  a.facebook_url = r.opt_text("facebook_url");
  a.join_code = r.text("join_code");
  a.slug = r.opt_text("slug");
  a.is_draft = r.boolean("is_draft");
  a.owner_id = r.int64("owner_id");
  a.profile_picture_id = r.opt_int64("profile_picture_id");
  a.cover_picture_id = r.opt_int64("cover_picture_id");
  a.profile_picture_key = r.opt_text("profile_picture_key");
  a.cover_picture_key = r.opt_text("cover_picture_key");
  a.has_landing_page = r.boolean("has_landing_page");
  a.show_description = r.boolean("show_description");
  a.show_info = r.boolean("show_info");
  a.show_schedule = r.boolean("show_schedule");
  a.show_team = r.boolean("show_team");
  a.show_pricing = r.boolean("show_pricing");
  a.enable_competition_filtering = r.boolean("enable_competition_filtering");
  a.platform_fee_bp = r.int64("platform_fee_bp");
  a.stripe_fee_bp = r.int64("stripe_fee_bp");
  a.onboarding_completed = r.boolean("onboarding_completed");
  a.time_zone = r.text("time_zone");
  a.approved_at = r.opt_text("approved_at");
  a.created_at = r.text("created_at");
  a.updated_at = r.text("updated_at");
  return a;
}

// Built by aggregate initialization, so the order here must match the order of Membership's
// members.
Membership membership_from_row(const db::Row& r) {
  return {r.int64("id"),   r.int64("academy_id"), r.int64("user_id"),   r.text("role"),
          r.text("status"), r.text("created_at"), r.text("updated_at")};
}

std::vector<Academy> all(const db::Rows& rows) {
  std::vector<Academy> out;
  out.reserve(rows.size());
  for (const auto& r : rows) out.push_back(from_row(r));
  return out;
}

db::Value value_of(const util::Change<std::string>& change) {
  // Only when both the outer and the inner optional hold a value is the text bound; an empty outer
  // or inner gives NULL.
  return change && *change ? db::Value(**change) : db::Value();
}

void set_sports(db::Connection& c, std::int64_t academy_id, const std::vector<std::int64_t>& sport_ids) {
  // Replaces the whole set: every row for the academy goes first, then one row per id, so an empty
  // list clears all sports.
  c.execute(kClearSports, {academy_id});
  for (const auto sport_id : sport_ids) c.execute(kInsertSport, {academy_id, sport_id});
}

}  // namespace

std::optional<Academy> find(db::Connection& c, std::int64_t id) {
  // deleted_at IS NULL makes a soft-deleted academy not found to every caller of find.
  auto row = c.query_one(std::string(kSelectAcademy) + " WHERE a.id = ? AND a.deleted_at IS NULL", {id});
  if (!row) return std::nullopt;
  return from_row(*row);
}

std::optional<Academy> find_by_join_code(db::Connection& c, std::string_view code) {
  auto row = c.query_one(std::string(kSelectAcademy) + " WHERE a.join_code = ? AND a.deleted_at IS NULL",
                         {normalize_join_code(code)});
  if (!row) return std::nullopt;
  return from_row(*row);
}

bool join_code_taken(db::Connection& c, std::string_view code) {
  return c.query_one(kJoinCodeTaken, {normalize_join_code(code)}).has_value();
}

std::vector<Academy> list_all(db::Connection& c, std::int64_t limit, std::int64_t offset) {
  // Ordered by id so that LIMIT and OFFSET give stable pages.
  return all(c.query(std::string(kSelectAcademy) + " WHERE a.deleted_at IS NULL ORDER BY a.id LIMIT ? OFFSET ?",
                     {limit, offset}));
}

// COUNT(*) always returns one row, so the optional is dereferenced directly.
std::int64_t count_all(db::Connection& c) { return c.query_one(kCountAll)->int64("n"); }

std::vector<Academy> list_for_user(db::Connection& c, std::int64_t user_id) {
  // The owner sees their academy, draft or not, even without a membership; others need a validated
  // membership.
  return all(c.query(std::string(kSelectAcademy) + R"(
    WHERE a.deleted_at IS NULL
      AND (a.owner_id = ? OR EXISTS (SELECT 1 FROM academy_memberships m
                                     WHERE m.academy_id = a.id AND m.user_id = ? AND m.status = 'validated'))
    ORDER BY a.id)",
                     {user_id, user_id}));
}

std::int64_t insert(db::Connection& c, const NewAcademy& n) {
  const auto& f = n.fields;
  const auto now = db::now_utc();
  // A missing name becomes an empty string, and so does a missing or cleared description.
  // time_zone falls back to the default passed in, and approved_at is now only for non-drafts.
  const db::Params params = {f.name.value_or(std::string()),
                             f.description && *f.description ? **f.description : std::string(),
                             f.size ? db::Value(*f.size) : db::Value(),
                             value_of(f.phone),
                             value_of(f.email),
                             value_of(f.website),
                             value_of(f.instagram_url),
                             value_of(f.facebook_url),
                             normalize_join_code(n.join_code),
                             n.is_draft,
                             n.owner_id,
                             f.time_zone.value_or(n.time_zone),
                             n.is_draft ? db::Value() : db::Value(now)};
  {
    // join_code is unique; callers draw a free one in this transaction.
    const auto id = c.query_one(kInsertAcademy, params)->int64("id");
    // Flags beyond the creation form (public page, filtering) start at their defaults
    // unless the creator set them.
    AcademyChanges rest;
    // Only the flags and sports are copied into rest, so update does not rewrite the inserted
    // columns; when none were given, update writes nothing.
    rest.has_landing_page = f.has_landing_page;
    rest.show_description = f.show_description;
    rest.show_info = f.show_info;
    rest.show_schedule = f.show_schedule;
    rest.show_team = f.show_team;
    rest.show_pricing = f.show_pricing;
    rest.enable_competition_filtering = f.enable_competition_filtering;
    rest.onboarding_completed = f.onboarding_completed;
    rest.sport_ids = f.sport_ids;
    // This call resolves to the Connection overload of update below and runs within the caller's
    // transaction.
    update(c, id, rest);
    return id;
  }
}

void update(db::Connection& c, std::int64_t id, const AcademyChanges& ch) {
  // Column names are this fixed list; only the values come from the caller.
  std::string sql = "UPDATE academies SET ";
  db::Params params;
  // Each set appends "column = ?, "; the updated_at clause added last closes the trailing comma.
  auto set = [&](const char* column, db::Value value) {
    sql += column;
    sql += " = ?, ";
    params.push_back(std::move(value));
  };
  if (ch.name) set("name", *ch.name);
  // A cleared description is written as an empty string, not NULL, unlike the text fields below.
  if (ch.description) set("description", ch.description->value_or(std::string()));
  if (ch.size) set("size", *ch.size);
  const std::pair<const char*, const util::Change<std::string>*> texts[] = {
      {"phone", &ch.phone},
      {"email", &ch.email},
      {"website", &ch.website},
      {"instagram_url", &ch.instagram_url},
      {"facebook_url", &ch.facebook_url},
  };
  for (const auto& [column, change] : texts) {
    // Only touched fields are written, and value_of turns a cleared one into NULL.
    if (*change) set(column, value_of(*change));
  }
  const std::pair<const char*, const std::optional<bool>*> flags[] = {
      {"has_landing_page", &ch.has_landing_page},
      {"show_description", &ch.show_description},
      {"show_info", &ch.show_info},
      {"show_schedule", &ch.show_schedule},
      {"show_team", &ch.show_team},
      {"show_pricing", &ch.show_pricing},
      {"enable_competition_filtering", &ch.enable_competition_filtering},
      {"onboarding_completed", &ch.onboarding_completed},
  };
  for (const auto& [column, flag] : flags) {
    if (*flag) set(column, **flag);
  }
  if (ch.time_zone) set("time_zone", *ch.time_zone);
  // Sports live in another table, so they are written here, before the UPDATE of the academy row.
  if (ch.sport_ids) set_sports(c, id, *ch.sport_ids);
  // With nothing to change, no UPDATE runs and updated_at stays. With name and show_team set, the
  // text becomes "UPDATE academies SET name = ?, show_team = ?, updated_at = ? WHERE id = ?" with
  // the values name, true, now and id. With only sport_ids set, the statement sets just
  // updated_at.
  if (params.empty() && !ch.sport_ids) return;
  sql += "updated_at = ? WHERE id = ?";
  params.push_back(db::now_utc());
  params.push_back(id);
  c.execute(sql, params);
}

void soft_delete(db::Connection& c, std::int64_t id) {
  const auto now = db::now_utc();
  // deleted_at and updated_at share one timestamp; the row stays in place.
  c.execute(kSoftDelete, {now, now, id});
}

void approve(db::Connection& c, std::int64_t id) {
  auto academy = find(c, id);
  // find skips deleted academies, so approving a deleted one gives not found rather than a
  // conflict.
  if (!academy) throw domain::not_found();
  const auto now = db::now_utc();
  // Zero changed rows means the academy is no longer a draft.
  if (c.execute(kApprove, {now, now, id}) == 0) throw domain::conflict("already_approved");
  // The owner ends as the validated owner whether or not a membership row already existed.
  c.execute(kUpsertOwnerMembership, {id, academy->owner_id, now});
  set_home_academy(c, academy->owner_id, id);
}

void set_picture(db::Connection& c, std::int64_t id, PictureColumn column, std::optional<std::int64_t> upload_id) {
  // nullopt binds NULL, which clears the picture.
  const db::Value value = upload_id ? db::Value(*upload_id) : db::Value();
  // There are two fixed statements, one per column, so the column name is never built from input.
  c.execute(column == PictureColumn::logo
                ? "UPDATE academies SET profile_picture_id = ?, updated_at = ? WHERE id = ?"
                : "UPDATE academies SET cover_picture_id = ?, updated_at = ? WHERE id = ?",
            {value, db::now_utc(), id});
}

std::vector<AcademySport> sports_of(db::Connection& c, const std::vector<std::int64_t>& academy_ids) {
  if (academy_ids.empty()) return {};
  // One placeholder per id; the values are bound, never written into the text.
  std::string sql = "SELECT academy_id, sport_id FROM academy_sports WHERE academy_id IN (";
  db::Params params;
  for (std::size_t i = 0; i < academy_ids.size(); ++i) {
    // Three ids give "IN (?, ?, ?)"; the empty case has already returned above without a query.
    sql += i ? ", ?" : "?";
    params.push_back(academy_ids[i]);
  }
  sql += ") ORDER BY academy_id, sport_id";
  std::vector<AcademySport> out;
  for (const auto& r : c.query(sql, params)) out.push_back({r.int64("academy_id"), r.int64("sport_id")});
  return out;
}

std::vector<Membership> memberships_of(db::Connection& c, const std::vector<std::int64_t>& user_ids) {
  if (user_ids.empty()) return {};
  // One placeholder per id; the values are bound, never written into the text.
  std::string sql = std::string(kMembershipColumns) + " WHERE m.user_id IN (";
  db::Params params;
  for (std::size_t i = 0; i < user_ids.size(); ++i) {
    sql += i ? ", ?" : "?";
    params.push_back(user_ids[i]);
  }
  // The join with academies lets this filter drop memberships of deleted academies.
  sql += ") AND a.deleted_at IS NULL ORDER BY m.user_id, m.academy_id";
  std::vector<Membership> out;
  for (const auto& r : c.query(sql, params)) out.push_back(membership_from_row(r));
  return out;
}

std::optional<Membership> find_membership(db::Connection& c, std::int64_t academy_id, std::int64_t user_id) {
  // There is no deleted_at filter here, so a membership of a deleted academy is still found.
  auto row = c.query_one(std::string(kMembershipColumns) + " WHERE m.academy_id = ? AND m.user_id = ?",
                         {academy_id, user_id});
  if (!row) return std::nullopt;
  return membership_from_row(*row);
}

void insert_membership(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, std::string_view role,
                       std::string_view status) {
  // Checked first, so the usual duplicate gives already_member without a failed statement.
  if (find_membership(c, academy_id, user_id)) throw domain::conflict("already_member");
  try {
    c.execute(kInsertMembership, {academy_id, user_id, role, status});
  } catch (const db::Error& e) {
    // Two joins racing: the second finds the first one's row.
    if (e.kind() == db::Error::Kind::unique_violation) throw domain::conflict("already_member");
    // Any other database error goes out unchanged.
    throw;
  }
}

void set_membership(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, std::string_view role,
                    std::string_view status) {
  // No row is created; when no membership exists, the UPDATE changes nothing.
  c.execute("UPDATE academy_memberships SET role = ?, status = ?, updated_at = ? WHERE academy_id = ? AND user_id = ?",
            {role, status, db::now_utc(), academy_id, user_id});
}

void set_home_academy(db::Connection& c, std::int64_t user_id, std::int64_t academy_id) {
  // Called by create_draft, join and approve to point the user at the academy.
  c.execute(kSetHomeAcademy, {academy_id, db::now_utc(), user_id});
}

}  // namespace matwise::academies
