/*
 * Reads and writes rows of the uploads table. A row is created without a size, hash or stored
 * time; mark_stored fills these once, and its row count tells the caller whether this call was the
 * one that stored the key. Every read uses one column list and from_row.
 */
#include "files/store.hpp"

#include "db/time.hpp"

namespace matwise::files {
namespace {

constexpr const char* kSelect = R"(
  SELECT id, purpose, academy_id, uploader_id, storage_key, content_type, byte_size, sha256, stored_at
  FROM uploads)";

constexpr const char* kInsert = R"(
  INSERT INTO uploads (purpose, academy_id, uploader_id, storage_key, content_type) VALUES (?, ?, ?, ?, ?)
  RETURNING id)";

// The stored_at IS NULL condition lets the update happen at most once per key: a second call
// changes no row.
constexpr const char* kMarkStored = R"(
  UPDATE uploads SET stored_at = ?, byte_size = ?, sha256 = ? WHERE storage_key = ? AND stored_at IS NULL)";

constexpr const char* kDelete = "DELETE FROM uploads WHERE id = ?";

// A row counts as stored exactly when stored_at is set; byte_size and sha256 stay empty until
// then.
Upload from_row(const db::Row& r) {
  Upload u;
  u.id = r.int64("id");
  u.purpose = r.text("purpose");
  u.academy_id = r.opt_int64("academy_id");
  u.uploader_id = r.int64("uploader_id");
  u.storage_key = r.text("storage_key");
  u.content_type = r.text("content_type");
  u.byte_size = r.opt_int64("byte_size");
  u.sha256 = r.opt_text("sha256");
  u.stored = !r.is_null("stored_at");
  return u;
}

}  // namespace

std::int64_t insert_upload(db::Connection& c, const NewUpload& u, const std::string& storage_key) {
  // A missing academy is bound as SQL NULL, which is what claim_own_upload tests for personal
  // pictures.
  return c
      .query_one(kInsert, {u.purpose, u.academy_id ? db::Value(*u.academy_id) : db::Value(), u.uploader_id,
                           storage_key, u.content_type})
      ->int64("id");
}

std::optional<Upload> find_upload(db::Connection& c, std::int64_t id) {
  auto row = c.query_one(std::string(kSelect) + " WHERE id = ?", {id});
  if (!row) return std::nullopt;
  return from_row(*row);
}

std::optional<Upload> find_by_key(db::Connection& c, const std::string& storage_key) {
  auto row = c.query_one(std::string(kSelect) + " WHERE storage_key = ?", {storage_key});
  if (!row) return std::nullopt;
  return from_row(*row);
}

bool mark_stored(db::Connection& c, const std::string& storage_key, std::int64_t byte_size, const std::string& sha256) {
  // True only when exactly one row changed, that is when the key exists and had not been stored
  // yet.
  return c.execute(kMarkStored, {db::now_utc(), byte_size, sha256, storage_key}) == 1;
}

// Removes the row only; the file on disk is left for FileStore::remove_file after the commit.
void delete_upload(db::Connection& c, std::int64_t id) { c.execute(kDelete, {id}); }

}  // namespace matwise::files
