#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/database.hpp"

// The uploads table: one row per upload address handed out.
namespace matwise::files {

struct Upload {
  std::int64_t id = 0;
  std::string purpose;  // academy_logo, academy_cover, user_photo, ...
  std::optional<std::int64_t> academy_id;
  std::int64_t uploader_id = 0;
  std::string storage_key;
  std::string content_type;
  std::optional<std::int64_t> byte_size;
  std::optional<std::string> sha256;
  bool stored = false;  // the bytes arrived
};

struct NewUpload {
  std::string purpose;
  std::optional<std::int64_t> academy_id;
  std::int64_t uploader_id = 0;
  std::string content_type;
};

std::int64_t insert_upload(db::Connection& c, const NewUpload& upload, const std::string& storage_key);
std::optional<Upload> find_upload(db::Connection& c, std::int64_t id);
std::optional<Upload> find_by_key(db::Connection& c, const std::string& storage_key);
// Claims a key for its bytes; false when they arrived already (a key is written once).
bool mark_stored(db::Connection& c, const std::string& storage_key, std::int64_t byte_size, const std::string& sha256);
void delete_upload(db::Connection& c, std::int64_t id);

}  // namespace matwise::files
