#pragma once

#include <cstdint>

#include "db/database.hpp"
#include "files/file_store.hpp"
#include "http/context.hpp"
#include "members/store.hpp"

// The photo of an owner-managed member, taken by the academy's owners: an
// upload address, then the upload put in place, or taken away.
namespace matwise::members {

files::Presigned presign_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                               std::int64_t academy_id, std::int64_t user_id, const std::string& content_type);

// The upload must be a user photo presigned for this academy, its bytes
// arrived; the photo it replaces is deleted.
Member save_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                  std::int64_t academy_id, std::int64_t user_id, std::int64_t upload_id);

void delete_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                  std::int64_t academy_id, std::int64_t user_id);

}  // namespace matwise::members
