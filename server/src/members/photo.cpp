#include "members/photo.hpp"

#include "files/store.hpp"
#include "http/error.hpp"
#include "members/service.hpp"

namespace matwise::members {
namespace {

constexpr const char* kPurpose = "user_photo";

// Swaps the photo and drops the upload it replaces; answers that upload's
// key so its file goes once the transaction committed.
std::optional<std::string> swap_photo(db::Connection& c, const Member& member, std::optional<std::int64_t> upload_id) {
  const auto old = member.user.profile_picture_id;
  set_photo(c, member.user.id, upload_id);
  if (!old || old == upload_id) return std::nullopt;
  const auto previous = files::find_upload(c, *old);
  if (!previous) return std::nullopt;
  files::delete_upload(c, previous->id);
  return previous->storage_key;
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
    const auto upload = files::find_upload(c, upload_id);
    // Another academy's upload, or one made for another picture, is not there for this one.
    if (!upload || upload->academy_id != academy_id || upload->purpose != kPurpose) {
      throw http::ApiError(404, "upload_not_found");
    }
    if (!upload->stored) throw http::ApiError(409, "upload_not_stored");
    dropped = swap_photo(c, target, upload_id);
    return *find(c, academy_id, user_id);
  });
  if (dropped) files.remove_file(*dropped);
  return member;
}

void delete_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                  std::int64_t academy_id, std::int64_t user_id) {
  const auto dropped = db.transaction([&](db::Connection& c) {
    return swap_photo(c, managed_target(c, caller, academy_id, user_id), std::nullopt);
  });
  if (dropped) files.remove_file(*dropped);
}

}  // namespace matwise::members
