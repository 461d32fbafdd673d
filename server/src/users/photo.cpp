/*
 * Manages the caller's own profile photo: presign issues an upload address, save claims the upload
 * and points the user at it, and delete clears it. Save and delete share caller_account and
 * swap_photo, and remove the released file only after the transaction has returned, so a
 * rolled-back change never deletes a stored file.
 */
#include "users/photo.hpp"

#include "domain/error.hpp"
#include "files/claims.hpp"

namespace matwise::users {
namespace {

constexpr const char* kPurpose = "user_photo";

User caller_account(db::Connection& c, const http::Caller& caller) {
  auto user = find_by_id(c, caller.user_id);
  if (!user) throw domain::not_found();
  return std::move(*user);
}

// Swaps the photo; answers the replaced upload's key so its file goes once
// the transaction committed.
std::optional<std::string> swap_photo(db::Connection& c, const User& user, std::optional<std::int64_t> upload_id) {
  // The user row is repointed before release_replaced runs; that call gets the old id from the
  // user read earlier in the same transaction.
  set_photo(c, user.id, upload_id);
  return files::release_replaced(c, user.profile_picture_id, upload_id);
}

}  // namespace

files::Presigned presign_own_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                                   const std::string& content_type) {
  return db.transaction([&](db::Connection& c) {
    caller_account(c, caller);
    files::NewUpload upload;
    upload.purpose = kPurpose;
    upload.uploader_id = caller.user_id;
    upload.content_type = content_type;
    return files.presign(c, upload);
  });
}

Account save_own_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                       std::int64_t upload_id) {
  std::optional<std::string> dropped;
  auto account = db.transaction([&](db::Connection& c) {
    const auto user = caller_account(c, caller);
    files::claim_own_upload(c, upload_id, caller.user_id, kPurpose);
    dropped = swap_photo(c, user, upload_id);
    // The account is read again so that the response carries the new photo key.
    return with_extras(c, caller_account(c, caller));
  });
  if (dropped) files.remove_file(*dropped);
  return account;
}

void delete_own_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller) {
  const auto dropped =
      db.transaction([&](db::Connection& c) { return swap_photo(c, caller_account(c, caller), std::nullopt); });
  if (dropped) files.remove_file(*dropped);
}

}  // namespace matwise::users
