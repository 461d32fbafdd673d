/*
 * Keeps picture bytes on the local disk under a root directory, named by server-made hex keys,
 * with the uploads table tracking each key. presign inserts a row and signs a PUT address whose
 * query carries the type, the size limit and the expiry. receive recomputes that signature, checks
 * the expiry, the size and both types, then marks the row stored and writes the file in one
 * transaction. serve reads the row and answers 304 on a matching ETag built from the stored hash,
 * else the file. put records and writes server-made bytes at once, and remove_file deletes a file
 * once its row is gone.
 */
#include "files/file_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "auth/crypto.hpp"
#include "config/token_secret.hpp"
#include "db/time.hpp"
#include "files/signing.hpp"
#include "http/envelope.hpp"
#include "http/error.hpp"

namespace matwise::files {
namespace {

// Accepts only a whole non-negative decimal: "15" gives 15, while "15x", "-1", "" or a value past
// int64 give nothing, which receive treats as a broken link.
std::optional<std::int64_t> number(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
  if (ec != std::errc() || end != text->data() + text->size() || n < 0) return std::nullopt;
  return n;
}

// Keeps the unreserved characters and escapes every other byte as %XX in upper-case hex, so
// "image/png" becomes "image%2Fpng".
std::string percent_encode(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Whole seconds since the epoch, the same unit the expires term is signed in.
std::int64_t unix_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Written to a private temporary name, then renamed, so a reader never sees half a file.
void write_file(const std::filesystem::path& file, std::string_view bytes) {
  // Creates the two-character subdirectory the first time a key lands in it.
  std::filesystem::create_directories(file.parent_path());
  // A fresh random suffix for each write, together with O_EXCL below, keeps two writers of the
  // same key from sharing one temporary file.
  const auto tmp = file.string() + "." + make_storage_key() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create " + tmp);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A failed or zero-length write stops the loop, and the short count then fails the check
    // below.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The data is flushed to disk before the rename makes the file visible under its key.
  const bool ok = done == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  // On any failure the temporary file is removed and the error propagates; in receive this rolls
  // back the transaction that marked the key stored.
  if (!ok || ::rename(tmp.c_str(), file.c_str()) != 0) {
    std::filesystem::remove(tmp);
    throw std::runtime_error("cannot write " + file.string());
  }
}

}  // namespace

std::string file_url(std::string_view storage_key) { return std::string(kFilePath) + std::string(storage_key); }

FileStore::FileStore(FileStoreOptions options) : options_(std::move(options)) {}

FileStoreOptions FileStore::options_from(const config::Settings& settings) {
  FileStoreOptions o;
  // The files live in a files subdirectory of the data directory; the upload key is loaded from
  // there only when no secret comes from the environment.
  o.root = settings.data_dir / "files";
  o.secret = settings.upload_secret_from_env ? *settings.upload_secret_from_env
                                             : config::load_secret_key(settings.data_dir, "upload.key");
  o.max_bytes = settings.upload_max_bytes;
  return o;
}

// The first two hex digits of the key name a subdirectory, which spreads the files over at most
// 256 directories.
std::filesystem::path FileStore::path_of(const std::string& key) const {
  // Only keys this server made reach here (is_storage_key), so no client text is in the path.
  return options_.root / key.substr(0, 2) / key;
}

Presigned FileStore::presign(db::Connection& c, const NewUpload& upload) const {
  const auto key = make_storage_key();
  Presigned p;
  p.upload_id = insert_upload(c, upload, key);
  p.content_type = upload.content_type;
  p.max_bytes = options_.max_bytes;
  const auto expires_at = std::chrono::system_clock::now() + options_.lifetime;
  // Expiry is cut to whole seconds before it is formatted, so expiresAt matches the signed expires
  // value exactly.
  const auto expires = std::chrono::duration_cast<std::chrono::seconds>(expires_at.time_since_epoch()).count();
  p.expires_at = db::format_utc(std::chrono::system_clock::time_point(std::chrono::seconds(expires)));
  // The signature covers this path, so an address works only for its own key.
  const auto path = std::string(kUploadPath) + key;
  // The query repeats every signed term except the method and the path, which the PUT request
  // itself supplies.
  p.url = path + "?type=" + percent_encode(p.content_type) + "&max=" + std::to_string(p.max_bytes) +
          "&expires=" + std::to_string(expires) + "&signature=" +
          upload_signature(options_.secret, "PUT", path, p.content_type, p.max_bytes, expires);
  return p;
}

void FileStore::receive(db::Database& db, const std::string& key, const http::Request& request) const {
  // Every fault in the link itself answers this same 403 code.
  const auto invalid = [] { return http::ApiError(403, "upload_link_invalid"); };
  if (!is_storage_key(key)) throw invalid();
  const auto type = request.query_param("type");
  const auto max = number(request.query_param("max"));
  const auto expires = number(request.query_param("expires"));
  const auto signature = request.query_param("signature");
  if (!type || !max || !expires || !signature) throw invalid();
  // The request's own method and this server's path for the key go into the signature, so a link
  // signed for PUT fails on any other method or key.
  const auto expected = upload_signature(options_.secret, request.method, std::string(kUploadPath) + key, *type,
                                         static_cast<std::uint64_t>(*max), *expires);
  // Compared in constant time, so the timing does not show how many leading characters match.
  if (!auth::constant_time_equal(expected, *signature)) throw invalid();
  // Checked after the signature, so an expired answer is given only for an address this server
  // signed; expires equal to now already counts as expired.
  if (*expires <= unix_now()) throw http::ApiError(403, "upload_link_expired");
  const auto& body = request.body;
  // The limit is the signed max, not the current option, so a link keeps the limit it was issued
  // with.
  if (body.size() > static_cast<std::uint64_t>(*max)) {
    throw http::ApiError(413, "upload_too_large", {{"limit", std::to_string(*max)}});
  }
  const auto declared = media_type(request.header("content-type").value_or(""));
  // The declared Content-Type and the sniffed bytes must both equal the signed type: PNG bytes
  // declared as image/jpeg answer 415, and bytes of no known picture sniff to nothing and never
  // match.
  if (declared != *type || sniff_picture_type(body) != declared) throw http::ApiError(415, "upload_type_mismatch");
  db.transaction([&](db::Connection& c) {
    const auto upload = find_by_key(c, key);
    // A signed key whose row is gone answers the same 403.
    if (!upload) throw invalid();
    // mark_stored changes only a row not yet stored, so a second PUT to the same key gets 409 and
    // never overwrites the file.
    if (!mark_stored(c, key, static_cast<std::int64_t>(body.size()), auth::token_hash(body))) {
      throw http::ApiError(409, "upload_already_stored");
    }
    // Inside the transaction: a failed write leaves the key unclaimed for another try.
    write_file(path_of(key), body);
  });
}

http::Response FileStore::serve(db::Database& db, const std::string& key, const http::Request& request) const {
  if (!is_storage_key(key)) throw http::ApiError::not_found();
  const auto upload = db.transaction([&](db::Connection& c) { return find_by_key(c, key); }, db::TxMode::read);
  // A row whose bytes never arrived is answered as missing.
  if (!upload || !upload->stored || !upload->sha256) throw http::ApiError::not_found();
  http::Response res;
  // The ETag is the quoted stored hash; a key is written only once, so the tag and the immutable
  // cache stay valid.
  const auto etag = "\"" + *upload->sha256 + "\"";
  res.set_header("ETag", etag);
  res.set_header("Cache-Control", "public, max-age=31536000, immutable");
  // Only an exact match of the whole header value gives 304; any other If-None-Match gets the full
  // body.
  if (request.header("if-none-match") == std::optional<std::string_view>(etag)) {
    res.status = 304;
    return res;
  }
  std::ifstream in(path_of(key), std::ios::binary);
  // A row marked stored whose file is missing answers 404 as well.
  if (!in) throw http::ApiError::not_found();
  res.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  res.status = 200;
  res.set_header("Content-Type", upload->content_type);
  return res;
}

std::int64_t FileStore::put(db::Connection& c, const NewUpload& upload, std::string_view bytes) const {
  const auto key = make_storage_key();
  const auto id = insert_upload(c, upload, key);
  // Unlike presign, the row is marked stored before the bytes are written; a failed write throws,
  // and the caller's transaction decides whether the row stays.
  mark_stored(c, key, static_cast<std::int64_t>(bytes.size()), auth::token_hash(bytes));
  write_file(path_of(key), bytes);
  return id;
}

void FileStore::remove_file(const std::string& storage_key) const noexcept {
  // Anything not server-made is refused, so the path stays under the root; the error_code overload
  // ignores every failure, a missing file included.
  if (!is_storage_key(storage_key)) return;
  std::error_code ec;
  std::filesystem::remove(path_of(storage_key), ec);
}

}  // namespace matwise::files
