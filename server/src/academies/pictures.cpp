/*
 * Puts an academy's logo or cover in place and takes it away. presign_picture records an upload
 * for an owner. save_picture claims that upload and points the academy's column at it, and
 * delete_picture clears the column. Both of these run swap_picture inside one transaction and
 * remove the replaced file only after the transaction has returned.
 */
#include "academies/pictures.hpp"

#include "academies/access.hpp"
#include "academies/service.hpp"
#include "domain/error.hpp"
#include "files/claims.hpp"

namespace matwise::academies {
namespace {

// The same purpose string is given when presigning and when claiming, so both steps name the
// picture alike.
const char* purpose_of(Picture p) { return p == Picture::logo ? "academy_logo" : "academy_cover"; }
PictureColumn column_of(Picture p) { return p == Picture::logo ? PictureColumn::logo : PictureColumn::cover; }

std::optional<std::int64_t> current(const Academy& a, Picture p) {
  return p == Picture::logo ? a.profile_picture_id : a.cover_picture_id;
}

// Swaps the picture and drops the upload it replaces; answers that upload's
// key so its file goes once the transaction committed.
std::optional<std::string> swap_picture(db::Connection& c, std::int64_t academy_id, Picture picture,
                                   std::optional<std::int64_t> upload_id) {
  auto academy = find(c, academy_id);
  if (!academy) throw domain::not_found();
  // Read before set_picture overwrites the column; otherwise the replaced upload could no longer
  // be found.
  const auto old = current(*academy, picture);
  set_picture(c, academy_id, column_of(picture), upload_id);
  return files::release_replaced(c, old, upload_id);
}

}  // namespace

files::Presigned presign_picture(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                                 std::int64_t academy_id, Picture picture, const std::string& content_type) {
  return db.transaction([&](db::Connection& c) {
    require_academy_role(c, caller, academy_id, {Role::owner});
    files::NewUpload upload;
    upload.purpose = purpose_of(picture);
    upload.academy_id = academy_id;
    upload.uploader_id = caller.user_id;
    upload.content_type = content_type;
    return files.presign(c, upload);
  });
}

AcademyView save_picture(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                         std::int64_t academy_id, Picture picture, std::int64_t upload_id, std::string_view lang) {
  std::optional<std::string> dropped;
  // If claiming, swapping or reading the view throws, the exception leaves before the removal
  // below, so no file goes for a change that was rolled back.
  auto view = db.transaction([&](db::Connection& c) {
    require_academy_role(c, caller, academy_id, {Role::owner});
    files::claim_upload(c, upload_id, academy_id, purpose_of(picture));
    dropped = swap_picture(c, academy_id, picture, upload_id);
    return stored(c, academy_id, true, lang);
  });
  if (dropped) files.remove_file(*dropped);
  return view;
}

AcademyView delete_picture(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                           std::int64_t academy_id, Picture picture, std::string_view lang) {
  std::optional<std::string> dropped;
  auto view = db.transaction([&](db::Connection& c) {
    require_academy_role(c, caller, academy_id, {Role::owner});
    // A null upload clears the column, so the current picture is released with nothing in its
    // place.
    dropped = swap_picture(c, academy_id, picture, std::nullopt);
    return stored(c, academy_id, true, lang);
  });
  if (dropped) files.remove_file(*dropped);
  return view;
}

}  // namespace matwise::academies
