/*
 * Decides whether a caller may act in an academy: require_academy_role loads the academy row and
 * the caller's validated membership into an Access, then decide applies the rule without touching
 * the database. A refusal becomes domain::not_found or domain::forbidden; otherwise the caller's
 * effective role is returned.
 */
#include "academies/access.hpp"

#include <algorithm>

#include "domain/error.hpp"

namespace matwise::academies {
namespace {

constexpr const char* kAcademy = "SELECT is_draft, owner_id FROM academies WHERE id = ? AND deleted_at IS NULL";

constexpr const char* kValidatedRole = R"(
  SELECT role FROM academy_memberships
  WHERE academy_id = ? AND user_id = ? AND status = 'validated')";

}  // namespace

// Any value that is neither owner nor professor maps to "student".
std::string_view to_code(Role role) {
  switch (role) {
    case Role::owner:
      return "owner";
    case Role::professor:
      return "professor";
    case Role::student:
      break;
  }
  return "student";
}

// Inverts to_code; unknown text gives nullopt, which decide treats like having no membership.
std::optional<Role> role_from_code(std::string_view code) {
  for (auto r : {Role::owner, Role::professor, Role::student}) {
    if (to_code(r) == code) return r;
  }
  return std::nullopt;
}

Decision decide(const Access& access, std::initializer_list<Role> roles) {
  // Existence is checked before the administrator shortcut, so administrators also get not_found
  // for missing or deleted academies.
  if (!access.academy_exists) return Decision::not_found;
  const auto allows = [&](Role r) { return std::find(roles.begin(), roles.end(), r) != roles.end(); };
  if (access.is_admin) return Decision::allowed;
  // Draft creators count as owners whatever membership row they hold.
  const auto role = access.draft_creator ? std::optional<Role>(Role::owner) : access.role;
  if (!role) return Decision::not_found;
  return allows(*role) ? Decision::allowed : Decision::forbidden;
}

Role require_academy_role(db::Connection& c, const http::Caller& caller, std::int64_t academy_id,
                          std::initializer_list<Role> roles) {
  Access access;
  access.is_admin = caller.is_admin;
  const auto academy = c.query_one(kAcademy, {academy_id});
  access.academy_exists = academy.has_value();
  if (academy) {
    // Only while the academy is still a draft does being its owner_id grant ownership here.
    access.draft_creator = academy->boolean("is_draft") && academy->int64("owner_id") == caller.user_id;
    if (auto row = c.query_one(kValidatedRole, {academy_id, caller.user_id})) {
      access.role = role_from_code(row->text("role"));
    }
  }
  switch (decide(access, roles)) {
    case Decision::not_found:
      throw domain::not_found();
    case Decision::forbidden:
      throw domain::forbidden();
    case Decision::allowed:
      break;
  }
  // An administrator without a membership is answered as owner.
  return access.draft_creator ? Role::owner : access.role.value_or(Role::owner);
}

}  // namespace matwise::academies
