/*
 * Turns a security event into one warning-level log line. format writes the event name, the user
 * id or "-", and a filtered client address in a fixed order. It adds the counter name and the wait
 * only for lockouts. address_text keeps only address characters, so a peer string cannot break the
 * line.
 */
#include "auth/security_log.hpp"

#include <spdlog/spdlog.h>

namespace matwise::auth::security_log {
namespace {

// An address is the socket's peer, but the line format must hold whatever
// arrives: only the characters of IPv4 and IPv6 addresses are kept.
std::string address_text(std::string_view address) {
  std::string out;
  // Only the first 64 bytes are read. For example, the "unknown" placeholder from origin_of
  // contains none of the kept characters, so it logs as "-".
  for (char ch : address.substr(0, 64)) {
    const bool hex = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
    if (hex || ch == '.' || ch == ':') out += ch;
  }
  return out.empty() ? "-" : out;
}

}  // namespace

std::string_view name(Event event) {
  switch (event) {
    case Event::sign_in_failed:
      return "sign_in_failed";
    case Event::second_factor_failed:
      return "second_factor_failed";
    case Event::lockout:
      return "lockout";
    case Event::second_factor_enabled:
      return "second_factor_enabled";
    case Event::second_factor_disabled:
      return "second_factor_disabled";
    case Event::refresh_token_reused:
      return "refresh_token_reused";
    case Event::signed_out_everywhere:
      return "signed_out_everywhere";
    case Event::password_reset:
      return "password_reset";
  }
  // Reached only for a value outside the enumerators, since the switch names each one.
  return "unknown";
}

std::string format(const Entry& e) {
  std::string line = "security event=";
  line += name(e.event);
  line += " user=";
  line += e.user_id ? std::to_string(*e.user_id) : "-";
  line += " address=";
  line += address_text(e.address);
  if (e.event == Event::lockout) {
    line += " action=";
    line += e.action;
    line += " wait=";
    line += std::to_string(e.wait_seconds);
  }
  return line;
}

void write(const Entry& entry) { spdlog::warn("{}", format(entry)); }

}  // namespace matwise::auth::security_log
