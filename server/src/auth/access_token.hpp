#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Short-lived access tokens: header.payload.signature in base64url (a JWT
// signed with HMAC-SHA256), so they travel in a header, a query or a
// WebSocket sub-protocol without escaping.
namespace matwise::auth {

inline constexpr std::int64_t kAccessTokenSeconds = 15 * 60;

struct AccessClaims {
  std::int64_t user_id = 0;
  std::int64_t session_id = 0;
  std::int64_t issued_at = 0;   // Unix seconds
  std::int64_t expires_at = 0;  // Unix seconds
};

std::string sign_access_token(const AccessClaims& claims, std::string_view secret);

// The claims of a token signed with `secret` that has not expired at `now`;
// nothing for anything else (malformed, forged, expired, another algorithm).
std::optional<AccessClaims> verify_access_token(std::string_view token, std::string_view secret, std::int64_t now);

}  // namespace matwise::auth
