#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "academies/json.hpp"
#include "db/database.hpp"
#include "files/file_store.hpp"
#include "http/context.hpp"

// An academy's logo and cover: an upload address, then the upload put in
// place, or taken away. Only those who may change the academy's settings.
namespace matwise::academies {

enum class Picture { logo, cover };

files::Presigned presign_picture(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                                 std::int64_t academy_id, Picture picture, const std::string& content_type);

// The upload must be one presigned for this academy and this picture, with
// its bytes arrived; the one it replaces is deleted.
AcademyView save_picture(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                         std::int64_t academy_id, Picture picture, std::int64_t upload_id, std::string_view lang);

AcademyView delete_picture(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                           std::int64_t academy_id, Picture picture, std::string_view lang);

}  // namespace matwise::academies
