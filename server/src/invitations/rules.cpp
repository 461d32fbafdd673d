/*
 * Pure helpers that decide role codes, the status as read, and who may invite. The service and the
 * JSON layer call them without any database access.
 */
#include "invitations/rules.hpp"

#include "util/text.hpp"

namespace matwise::invitations {

// " Professor " becomes "professor", while "Student" yields nothing.
std::optional<std::string> role_from_wire(std::string_view wire) {
  const auto lower = util::ascii_lower(util::trim(wire));
  if (lower == "professor" || lower == "owner") return lower;
  return std::nullopt;
}

std::string role_to_wire(std::string_view code) { return code == "owner" ? "Owner" : "Professor"; }

std::string effective_status(std::string_view status, std::string_view expires_at, std::string_view now) {
  // An expires_at equal to now already counts as expired.
  if (status == "pending" && expires_at <= now) return "expired";
  return std::string(status);
}

bool may_invite(std::string_view role, bool is_main_owner, bool is_admin) {
  return role != "owner" || is_main_owner || is_admin;
}

}  // namespace matwise::invitations
