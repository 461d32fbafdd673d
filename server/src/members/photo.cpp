/*
 * Handles the photo of an owner-managed member in two steps: presign an upload address, then save
 * that upload as the photo or delete the photo. Each entry point runs `managed_target` inside a
 * transaction first, so the caller's right over that member is checked before anything changes.
 * Saving and deleting swap the user's photo reference in the database. The replaced file's key
 * comes out of the transaction and is removed from the file store only after the transaction
 * returns, so a rollback never leaves a row pointing at a removed file.
 */
#include "members/photo.hpp"

#include "files/claims.hpp"
#include "members/service.hpp"

namespace matwise::members {
namespace {

constexpr const char* kPurpose = "user_photo";

// Swaps the photo and drops the upload it replaces; answers that upload's
// key so its file goes once the transaction committed.
std::optional<std::string> swap_photo(db::Connection& c, const Member& member, std::optional<std::int64_t> upload_id) {
  // The old upload id is read from the member as loaded, before `set_photo` overwrites it.
  const auto old = member.user.profile_picture_id;
  users::set_photo(c, member.user.id, upload_id);
  return files::release_replaced(c, old, upload_id);
}

}  // namespace

files::Presigned presign_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                               std::int64_t academy_id, std::int64_t user_id, const std::string& content_type) {
  return db.transaction([&](db::Connection& c) {
    managed_target(c, caller, academy_id, user_id);
    files::NewUpload upload;
    upload.purpose = kPurpose;
    upload.academy_id = academy_id;
    upload.uploader_id = caller.user_id;
    upload.content_type = content_type;
    return files.presign(c, upload);
  });
}

Member save_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                  std::int64_t academy_id, std::int64_t user_id, std::int64_t upload_id) {
  std::optional<std::string> dropped;
  auto member = db.transaction([&](db::Connection& c) {
    const auto target = managed_target(c, caller, academy_id, user_id);
    // The upload is claimed before the swap, so an upload of another academy or purpose fails the
    // transaction before the photo changes.
    files::claim_upload(c, upload_id, academy_id, kPurpose);
    dropped = swap_photo(c, target, upload_id);
    // The member is read again after the swap, so the answer carries the new photo rather than the
    // `target` loaded earlier.
    return *find(c, academy_id, user_id);
  });
  // The stored file goes only once the transaction has returned; if the transaction throws, this
  // line is never reached.
  if (dropped) files.remove_file(*dropped);
  return member;
}

void delete_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                  std::int64_t academy_id, std::int64_t user_id) {
  const auto dropped = db.transaction([&](db::Connection& c) {
    // Passing no upload clears the photo, and the old upload's key comes back for removal as in
    // `save_photo`.
    return swap_photo(c, managed_target(c, caller, academy_id, user_id), std::nullopt);
  });
  if (dropped) files.remove_file(*dropped);
}

}  // namespace matwise::members
