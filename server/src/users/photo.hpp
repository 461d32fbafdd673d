#pragma once

#include <string>

#include "db/database.hpp"
#include "files/file_store.hpp"
#include "http/context.hpp"
#include "users/service.hpp"

// The signed-in user's own profile photo: an upload address, then the
// upload put in place, or taken away.
namespace matwise::users {

files::Presigned presign_own_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                                   const std::string& content_type);

// The upload must be the caller's own user photo, its bytes arrived; the
// photo it replaces is deleted.
Account save_own_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller,
                       std::int64_t upload_id);

void delete_own_photo(db::Database& db, const files::FileStore& files, const http::Caller& caller);

}  // namespace matwise::users
