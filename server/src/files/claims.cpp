/*
 * Turns an upload id sent by a client into an Upload that a resource may use, and drops the row of
 * an upload a resource stops using. Both claim functions read the row and pass a belongs test to
 * one shared check, which answers 404 or 409 as http::ApiError. release_replaced deletes only the
 * row and returns its storage key, so the file can be removed later.
 */
#include "files/claims.hpp"

#include "http/error.hpp"

namespace matwise::files {

namespace {

// The order matters: an upload of another owner or purpose answers 404 even when its bytes are
// missing, so the 409 is given only for an upload the caller could claim.
Upload claimed(const std::optional<Upload>& upload, bool belongs, std::string_view purpose) {
  // Another academy's or person's upload, or one made for another picture, is not there for this one.
  if (!upload || !belongs || upload->purpose != purpose) throw http::ApiError(404, "upload_not_found");
  if (!upload->stored) throw http::ApiError(409, "upload_not_stored");
  return *upload;
}

}  // namespace

Upload claim_upload(db::Connection& c, std::int64_t upload_id, std::int64_t academy_id, std::string_view purpose) {
  const auto upload = find_upload(c, upload_id);
  return claimed(upload, upload && upload->academy_id == academy_id, purpose);
}

Upload claim_own_upload(db::Connection& c, std::int64_t upload_id, std::int64_t uploader_id, std::string_view purpose) {
  const auto upload = find_upload(c, upload_id);
  // An upload that has an academy never counts as a personal one, even when the caller made it.
  return claimed(upload, upload && !upload->academy_id && upload->uploader_id == uploader_id, purpose);
}

std::optional<std::string> release_replaced(db::Connection& c, std::optional<std::int64_t> before,
                                            std::optional<std::int64_t> now) {
  // Releases nothing when there was no earlier upload or the same id is kept (before 7, now 7);
  // before 7 and now 9, or now empty, releases 7.
  if (!before || before == now) return std::nullopt;
  auto previous = find_upload(c, *before);
  if (!previous) return std::nullopt;
  delete_upload(c, previous->id);
  return previous->storage_key;
}

}  // namespace matwise::files
