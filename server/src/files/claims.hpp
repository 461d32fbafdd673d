#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.hpp"
#include "files/store.hpp"

// What a resource does with the uploads it shows (an academy's logo, a
// member's photo): take one into use, and let go of the one it replaces.
namespace matwise::files {

// The upload a resource is about to use: made for this academy and this
// purpose, with its bytes arrived. Anything else answers 404
// upload_not_found; bytes still missing answer 409 upload_not_stored.
Upload claim_upload(db::Connection& c, std::int64_t upload_id, std::int64_t academy_id, std::string_view purpose);

// The same for a picture of the caller's own (his profile photo): an upload
// of no academy, made by him for this purpose.
Upload claim_own_upload(db::Connection& c, std::int64_t upload_id, std::int64_t uploader_id, std::string_view purpose);

// Forgets the upload a resource used before `now`, if it changed; answers its
// key, so its file goes once the transaction committed.
std::optional<std::string> release_replaced(db::Connection& c, std::optional<std::int64_t> before,
                                            std::optional<std::int64_t> now);

}  // namespace matwise::files
