/*
 * Wraps libsodium for authentication: base64url, random tokens and codes, plain and keyed hashes,
 * HMAC, Argon2id passwords and secretbox encryption. Every public function runs ensure_init,
 * directly or through purpose_hash, so callers need no start-up order. Keyed hashes and encryption
 * never use a caller's key as is. derive_key turns it into 32 bytes bound to a purpose string, so
 * one secret yields unrelated keys for code hashes, lockout subjects and encryption.
 */
#include "auth/crypto.hpp"

#include <sodium.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace matwise::auth {
namespace {

struct SodiumInit {
  SodiumInit() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  }
};

// If sodium_init fails, the constructor throws and the static stays unbuilt, so the next call
// tries again.
void ensure_init() { static SodiumInit once; }

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string to_hex(const unsigned char* data, std::size_t n) {
  // sodium_bin2hex writes a trailing NUL, so one extra byte is allocated and popped afterwards.
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, n);
  out.pop_back();
  return out;
}

// Keys of any length (a MATWISE_* setting or a key file) become 32 bytes.
std::vector<unsigned char> derive_key(std::string_view key, std::string_view purpose) {
  std::vector<unsigned char> out(crypto_secretbox_KEYBYTES);
  crypto_generichash_state st;
  // Unkeyed BLAKE2b over the purpose and then the key, with an output as long as a secretbox key
  // (32 bytes).
  crypto_generichash_init(&st, nullptr, 0, out.size());
  crypto_generichash_update(&st, bytes(purpose), purpose.size());
  crypto_generichash_update(&st, bytes(key), key.size());
  crypto_generichash_final(&st, out.data(), out.size());
  return out;
}

}  // namespace

std::string base64url_encode(std::string_view in) {
  ensure_init();
  const auto variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  // encoded_len counts the terminating NUL as well: 32 input bytes give 43 characters plus one.
  std::string out(sodium_base64_encoded_len(in.size(), variant), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes(in), in.size(), variant);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

std::optional<std::string> base64url_decode(std::string_view in) {
  ensure_init();
  // Decoded bytes are never more than the input characters, so in.size() always suffices.
  std::string out(in.size(), '\0');
  std::size_t len = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), in.data(), in.size(), nullptr,
                        &len, &end, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      end != in.data() + in.size()) {
    return std::nullopt;
  }
  out.resize(len);
  return out;
}

std::string random_token() {
  ensure_init();
  unsigned char buf[32];
  randombytes_buf(buf, sizeof buf);
  // 32 bytes encode to 43 base64url characters.
  return base64url_encode(std::string_view(reinterpret_cast<const char*>(buf), sizeof buf));
}

std::string random_hex(std::size_t bytes) {
  ensure_init();
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
  hex.pop_back();
  return hex;
}

std::string random_digits(int digits) {
  ensure_init();
  std::string out;
  // randombytes_uniform(10) has no modulo bias, so each digit is equally likely.
  for (int i = 0; i < digits; ++i) out += static_cast<char>('0' + randombytes_uniform(10));
  return out;
}

std::string token_hash(std::string_view token) {
  ensure_init();
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(out, bytes(token), token.size());
  return to_hex(out, sizeof out);
}

namespace {

// BLAKE2b of `data` under a key derived from `key` for one purpose, so the
// same secret never hashes two kinds of data alike.
std::string purpose_hash(std::string_view key, const char* purpose, std::string_view data) {
  ensure_init();
  const auto k = derive_key(key, purpose);
  unsigned char out[32];
  // Keyed BLAKE2b under the purpose-derived key; the 32-byte digest becomes 64 hex characters.
  crypto_generichash(out, sizeof out, bytes(data), data.size(), k.data(), k.size());
  return to_hex(out, sizeof out);
}

}  // namespace

std::string keyed_hash(std::string_view key, std::string_view secret) {
  return purpose_hash(key, "matwise-code-hash", secret);
}

std::string subject_hash(std::string_view key, std::string_view subject) {
  return purpose_hash(key, "matwise-lockout-subject", subject);
}

std::string hmac_sha256(std::string_view key, std::string_view message) {
  ensure_init();
  crypto_auth_hmacsha256_state st;
  crypto_auth_hmacsha256_init(&st, bytes(key), key.size());
  crypto_auth_hmacsha256_update(&st, bytes(message), message.size());
  unsigned char out[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_final(&st, out);
  // Answers the raw 32 bytes, not hex; the access token code base64url-encodes them itself.
  return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

bool constant_time_equal(std::string_view a, std::string_view b) {
  ensure_init();
  // Differing sizes answer false at once; only equal-length contents are compared in constant
  // time.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

namespace {
// A process-wide switch read on every hash; it is atomic because hashing may run on any thread.
std::atomic<bool> minimal_password_cost{false};
}  // namespace

void use_minimal_password_cost_for_tests() { minimal_password_cost = true; }

std::string hash_password(std::string_view password) {
  ensure_init();
  char out[crypto_pwhash_STRBYTES];
  // Read once, so the ops and memory limits always come from the same setting.
  const bool minimal = minimal_password_cost;
  const auto ops = minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const auto mem = minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (crypto_pwhash_str(out, password.data(), password.size(), ops, mem) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  // The result is a NUL-terminated string that carries its own algorithm, salt and limits.
  return out;
}

bool verify_password(std::string_view stored_hash, std::string_view password) {
  ensure_init();
  const std::string h(stored_hash);  // NUL-terminated for libsodium
  return crypto_pwhash_str_verify(h.c_str(), password.data(), password.size()) == 0;
}

void burn_password_check(std::string_view password) {
  // Built on the first call from a random token nobody holds; the verification result is thrown
  // away, so only its time is spent.
  static const std::string dummy = hash_password(random_token());
  (void)verify_password(dummy, password);
}

std::string encrypt(std::string_view key, std::string_view plain) {
  ensure_init();
  const auto k = derive_key(key, "matwise-secretbox");
  // The layout is the nonce followed by the MAC and ciphertext that secretbox_easy writes; each
  // call draws a fresh random nonce.
  std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(out.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(plain), plain.size(), nonce, k.data());
  return base64url_encode(out);
}

std::optional<std::string> decrypt(std::string_view key, std::string_view sealed) {
  ensure_init();
  const auto raw = base64url_decode(sealed);
  // Anything shorter than the nonce plus the MAC cannot hold even an empty message.
  if (!raw || raw->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
  const auto k = derive_key(key, "matwise-secretbox");
  const auto* nonce = bytes(*raw);
  const auto box_len = raw->size() - crypto_secretbox_NONCEBYTES;
  // The plaintext is the box minus its MAC. A 5-byte message is 24+16+5 = 45 raw bytes, a 21-byte
  // box and 5 plain bytes.
  std::string out(box_len - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()), nonce + crypto_secretbox_NONCEBYTES,
                                 box_len, nonce, k.data()) != 0) {
    return std::nullopt;
  }
  return out;
}

}  // namespace matwise::auth
