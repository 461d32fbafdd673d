#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace matwise::update {

class SignatureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

// Accepts the configured form (the public-key file, Base64-encoded into one
// line), the file's text itself, or its bare key line. Throws SignatureError.
PublicKey parse_public_key(std::string_view text);

// Checks a minisign signature over `data`: the legacy "Ed" form (signature
// over the bytes) and the pre-hashed "ED" form (over their BLAKE2b-512), the
// key id, and the global signature binding the trusted comment. `signature`
// is the signature file, Base64-encoded as a manifest carries it, or its
// text. Throws SignatureError saying why it was refused.
void verify_minisign(const PublicKey& key, std::string_view signature, std::string_view data);

std::string key_id_hex(const std::array<std::uint8_t, 8>& id);

}  // namespace matwise::update
