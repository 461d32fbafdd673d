/*
 * Issues and checks HS256 JWT access tokens. sign_access_token joins the fixed header, a base64url
 * JSON payload of the four claims, and a base64url HMAC-SHA256 over those first two parts.
 * verify_access_token takes the same path backwards. It refuses anything that is not exactly three
 * dot-separated parts led by the fixed header, and it checks the signature before it decodes or
 * parses the payload.
 */
#include "auth/access_token.hpp"

#include <nlohmann/json.hpp>

#include "auth/crypto.hpp"

namespace matwise::auth {
namespace {

// Fixed, so a token naming another algorithm ("none") never verifies.
const std::string& encoded_header() {
  static const std::string h = base64url_encode(R"({"alg":"HS256","typ":"JWT"})");
  return h;
}

}  // namespace

std::string sign_access_token(const AccessClaims& c, std::string_view secret) {
  // sub travels as a decimal string, which verify reads back with stoll; the other claims are JSON
  // numbers.
  const nlohmann::json payload = {{"sub", std::to_string(c.user_id)},
                                  {"sid", c.session_id},
                                  {"iat", c.issued_at},
                                  {"exp", c.expires_at}};
  auto signing_input = encoded_header() + "." + base64url_encode(payload.dump());
  const auto signature = base64url_encode(hmac_sha256(secret, signing_input));
  return signing_input + "." + signature;
}

std::optional<AccessClaims> verify_access_token(std::string_view token, std::string_view secret, std::int64_t now) {
  // Bounds the work spent on any input before decoding or hashing.
  if (token.size() > 2048) return std::nullopt;
  const auto first = token.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = token.find('.', first + 1);
  // Exactly two dots are allowed, so 'a.b.c.d' is refused here instead of being split.
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) return std::nullopt;
  if (token.substr(0, first) != encoded_header()) return std::nullopt;

  const auto signing_input = token.substr(0, second);
  const auto signature = base64url_decode(token.substr(second + 1));
  // The HMAC covers the header and payload text exactly as sent, so the payload is decoded only
  // after it is known to be signed with `secret`.
  if (!signature || !constant_time_equal(*signature, hmac_sha256(secret, signing_input))) return std::nullopt;

  const auto payload_text = base64url_decode(token.substr(first + 1, second - first - 1));
  if (!payload_text) return std::nullopt;
  // With exceptions off, bad JSON yields a discarded value instead of throwing; is_object refuses
  // that and any non-object JSON.
  const auto payload = nlohmann::json::parse(*payload_text, nullptr, false);
  if (!payload.is_object()) return std::nullopt;
  try {
    AccessClaims c;
    c.user_id = std::stoll(payload.at("sub").get<std::string>());
    c.session_id = payload.at("sid").get<std::int64_t>();
    c.issued_at = payload.at("iat").get<std::int64_t>();
    c.expires_at = payload.at("exp").get<std::int64_t>();
    // A token whose expiry equals `now` is already refused.
    if (c.expires_at <= now || c.user_id <= 0) return std::nullopt;
    return c;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace matwise::auth
