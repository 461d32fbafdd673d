#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "config/settings.hpp"
#include "db/database.hpp"
#include "files/store.hpp"
#include "http/request.hpp"

// Pictures kept on the server's own disk under DATA_DIR/files. A client asks
// a resource for an upload address (presign), PUTs the bytes there without
// a token, then tells the resource to use the upload. Files are served back
// at /api/files/{key}; a key is written once, so its answer never changes.
namespace matwise::files {

inline constexpr std::string_view kUploadPath = "/api/uploads/";
inline constexpr std::string_view kFilePath = "/api/files/";

// The address a stored file is served at.
std::string file_url(std::string_view storage_key);

struct Presigned {
  std::int64_t upload_id = 0;
  std::string url;  // path and query, relative to the API's origin
  std::string content_type;
  std::uint64_t max_bytes = 0;
  std::string expires_at;  // ISO UTC
};

struct FileStoreOptions {
  std::filesystem::path root;  // DATA_DIR/files
  std::string secret;
  std::uint64_t max_bytes = 5 * 1024 * 1024;
  std::chrono::seconds lifetime{15 * 60};
};

class FileStore {
 public:
  explicit FileStore(FileStoreOptions options);
  // The secret from MATWISE_UPLOAD_SECRET, else made once under DATA_DIR/secrets.
  static FileStoreOptions options_from(const config::Settings& settings);

  // Records an upload in the caller's transaction and signs its address.
  // The content type must be a picture type (the caller checked it).
  Presigned presign(db::Connection& c, const NewUpload& upload) const;

  // A PUT to an upload address: checks the signature, its expiry, the
  // declared and the real type and the size, then keeps the bytes. Failures
  // are http::ApiError.
  void receive(db::Database& db, const std::string& key, const http::Request& request) const;

  // GET /api/files/{key}: the bytes with their type, ETag and a year-long
  // immutable cache; 304 when the client holds them.
  http::Response serve(db::Database& db, const std::string& key, const http::Request& request) const;

  // Bytes the server made itself (demo pictures): recorded and stored at
  // once, in the caller's transaction. Answers the upload id.
  std::int64_t put(db::Connection& c, const NewUpload& upload, std::string_view bytes) const;

  // After the transaction that dropped the upload committed; a missing file is fine.
  void remove_file(const std::string& storage_key) const noexcept;

  std::uint64_t max_bytes() const { return options_.max_bytes; }

 private:
  std::filesystem::path path_of(const std::string& storage_key) const;

  FileStoreOptions options_;
};

}  // namespace matwise::files
