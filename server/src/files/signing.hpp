#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rules of upload addresses and the pictures they take, apart from any
// storage: what is signed, which types are pictures, what a key looks like.
namespace matwise::files {

// The picture types an upload address may be signed for.
bool is_picture_type(std::string_view content_type);

// The picture type the bytes really are (by their first bytes), or nothing.
std::optional<std::string> sniff_picture_type(std::string_view bytes);

// A Content-Type header's media type, lower-cased, without its parameters.
std::string media_type(std::string_view header);

// Keys are made by the server only: 32 lower-case hex digits. Anything else
// in a path is refused before it comes near the file system.
bool is_storage_key(std::string_view key);
std::string make_storage_key();

// Hex HMAC-SHA-256 over every term the uploader must keep to; a change to
// any of them breaks the signature.
std::string upload_signature(std::string_view secret, std::string_view method, std::string_view path,
                             std::string_view content_type, std::uint64_t max_bytes, std::int64_t expires);

}  // namespace matwise::files
