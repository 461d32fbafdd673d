/*
 * Reads and writes the academy_addresses table, binding every value as a parameter. Each lookup,
 * update or delete of a single address matches both academy_id and id. from_row and all map result
 * rows to Address. insert fills unsent members with empty strings or zero coordinates, and update
 * builds its SET clause from only the members sent and stamps updated_at. make_primary and oldest
 * are what the service uses to keep exactly one primary.
 */
#include "addresses/store.hpp"

#include "db/time.hpp"

namespace matwise::addresses {
namespace {

constexpr const char* kSelectAddress = R"(
  SELECT id, academy_id, name, place_id, description, is_primary, formatted_address, latitude, longitude,
         street_number, street_name, city, postal_code, country, country_code, created_at, updated_at
  FROM academy_addresses)";

constexpr const char* kInsertAddress = R"(
  INSERT INTO academy_addresses (academy_id, name, place_id, description, is_primary, formatted_address,
                                 latitude, longitude, street_number, street_name, city, postal_code, country,
                                 country_code)
  VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
  RETURNING id)";

constexpr const char* kDelete = "DELETE FROM academy_addresses WHERE academy_id = ? AND id = ?";

// Cleared first and set second: the unique index allows one primary at a time.
constexpr const char* kClearPrimary = R"(
  UPDATE academy_addresses SET is_primary = FALSE, updated_at = ?
  WHERE academy_id = ? AND is_primary AND id <> ?)";
// kClearPrimary skips the target id, so promoting an address that is already primary never clears
// it.
constexpr const char* kSetPrimary = R"(
  UPDATE academy_addresses SET is_primary = TRUE, updated_at = ? WHERE academy_id = ? AND id = ?)";

// The lowest id counts as the oldest address.
constexpr const char* kOldest = "SELECT id FROM academy_addresses WHERE academy_id = ? ORDER BY id LIMIT 1";

// Columns are read by name, so kSelectAddress must list each one used here. Only description is
// read as optional.
Address from_row(const db::Row& r) {
  Address a;
  a.id = r.int64("id");
  a.academy_id = r.int64("academy_id");
  a.name = r.text("name");
  a.place_id = r.text("place_id");
  a.description = r.opt_text("description");
  a.is_primary = r.boolean("is_primary");
  a.formatted_address = r.text("formatted_address");
  a.latitude = r.real("latitude");
  a.longitude = r.real("longitude");
  a.street_number = r.text("street_number");
  a.street_name = r.text("street_name");
  a.city = r.text("city");
  a.postal_code = r.text("postal_code");
  a.country = r.text("country");
  a.country_code = r.text("country_code");
  a.created_at = r.text("created_at");
  a.updated_at = r.text("updated_at");
  return a;
}

std::vector<Address> all(const db::Rows& rows) {
  std::vector<Address> out;
  out.reserve(rows.size());
  for (const auto& r : rows) out.push_back(from_row(r));
  return out;
}

}  // namespace

std::vector<Address> list(db::Connection& c, std::int64_t academy_id) {
  // Ordering by id returns the oldest first.
  return all(c.query(std::string(kSelectAddress) + " WHERE academy_id = ? ORDER BY id", {academy_id}));
}

std::vector<Address> list_for(db::Connection& c, const std::vector<std::int64_t>& academy_ids) {
  // An empty list returns early, since IN () is not valid SQL.
  if (academy_ids.empty()) return {};
  // One placeholder per id; the values are bound, never written into the text.
  std::string sql = std::string(kSelectAddress) + " WHERE academy_id IN (";
  db::Params params;
  for (std::size_t i = 0; i < academy_ids.size(); ++i) {
    // For ids {3, 8, 5} the text becomes IN (?, ?, ?) with params 3, 8, 5, and rows come back by
    // academy, then id.
    sql += i ? ", ?" : "?";
    params.push_back(academy_ids[i]);
  }
  sql += ") ORDER BY academy_id, id";
  return all(c.query(sql, params));
}

std::optional<Address> find(db::Connection& c, std::int64_t academy_id, std::int64_t id) {
  auto row = c.query_one(std::string(kSelectAddress) + " WHERE academy_id = ? AND id = ?", {academy_id, id});
  if (!row) return std::nullopt;
  return from_row(*row);
}

std::int64_t insert(db::Connection& c, std::int64_t academy_id, const AddressFields& f) {
  // Unsent text members become empty strings and coordinates 0.0. description gets the default
  // db::Value when it is absent or sent empty.
  const std::string empty;
  return c
      .query_one(kInsertAddress,
                 {academy_id, f.name.value_or(empty), f.place_id.value_or(empty),
                  f.description && *f.description ? db::Value(**f.description) : db::Value(),
                  f.is_primary.value_or(false), f.formatted_address.value_or(empty), f.latitude.value_or(0.0),
                  f.longitude.value_or(0.0), f.street_number.value_or(empty), f.street_name.value_or(empty),
                  f.city.value_or(empty), f.postal_code.value_or(empty), f.country.value_or(empty),
                  f.country_code.value_or(empty)})
      ->int64("id");
}

void update(db::Connection& c, std::int64_t academy_id, std::int64_t id, const AddressFields& f) {
  // Column names are this fixed list; only the values come from the caller.
  std::string sql = "UPDATE academy_addresses SET ";
  db::Params params;
  auto set = [&](const char* column, db::Value value) {
    sql += column;
    sql += " = ?, ";
    params.push_back(std::move(value));
  };
  // The table points at f's members in place. A text member that was sent, even empty, is written,
  // and an absent one keeps its column.
  const std::pair<const char*, const std::optional<std::string>*> texts[] = {
      {"name", &f.name},
      {"place_id", &f.place_id},
      {"formatted_address", &f.formatted_address},
      {"street_number", &f.street_number},
      {"street_name", &f.street_name},
      {"city", &f.city},
      {"postal_code", &f.postal_code},
      {"country", &f.country},
      {"country_code", &f.country_code},
  };
  for (const auto& [column, value] : texts) {
    if (*value) set(column, **value);
  }
  // A description sent empty writes the default db::Value, clearing it, while an absent one keeps
  // the stored value.
  if (f.description) set("description", *f.description ? db::Value(**f.description) : db::Value());
  if (f.latitude) set("latitude", *f.latitude);
  if (f.longitude) set("longitude", *f.longitude);
  // When nothing was sent, no statement runs at all, so updated_at is left unchanged too.
  if (params.empty()) return;
  // Each set call left a trailing ", " that this assignment closes. For example, city and latitude
  // sent give SET city = ?, latitude = ?, updated_at = ? WHERE academy_id = ? AND id = ?.
  sql += "updated_at = ? WHERE academy_id = ? AND id = ?";
  params.push_back(db::now_utc());
  params.push_back(academy_id);
  params.push_back(id);
  c.execute(sql, params);
}

// Matches the academy too; the service confirms the address exists before calling this.
void remove(db::Connection& c, std::int64_t academy_id, std::int64_t id) { c.execute(kDelete, {academy_id, id}); }

void make_primary(db::Connection& c, std::int64_t academy_id, std::int64_t id) {
  // Both statements share one timestamp, so the old and new primary carry the same updated_at.
  const auto now = db::now_utc();
  c.execute(kClearPrimary, {now, academy_id, id});
  c.execute(kSetPrimary, {now, academy_id, id});
}

// Returns nullopt when the academy has no addresses left, which the service treats as a refused
// delete.
std::optional<std::int64_t> oldest(db::Connection& c, std::int64_t academy_id) {
  auto row = c.query_one(kOldest, {academy_id});
  if (!row) return std::nullopt;
  return row->int64("id");
}

}  // namespace matwise::addresses
