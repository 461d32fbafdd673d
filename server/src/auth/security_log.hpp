#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Security events in one fixed line format, for people and log searches:
//   security event=sign_in_failed user=42 address=203.0.113.7
//   security event=lockout user=- address=203.0.113.7 action=login:pair wait=120
// Only the user id and the client address name who; never an e-mail, a
// password, a code or a token.
namespace matwise::auth::security_log {

enum class Event {
  sign_in_failed,
  second_factor_failed,
  lockout,
  second_factor_enabled,
  second_factor_disabled,
  refresh_token_reused,
  signed_out_everywhere,
  password_reset,
};

struct Entry {
  Event event;
  std::optional<std::int64_t> user_id;  // when the account exists
  std::string_view address;
  // For lockouts: the counter that locked and the wait in seconds.
  std::string_view action = {};
  long wait_seconds = 0;
};

std::string_view name(Event event);
std::string format(const Entry& entry);
// Writes the line at warning level.
void write(const Entry& entry);

}  // namespace matwise::auth::security_log
