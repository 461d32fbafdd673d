#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "db/database.hpp"
#include "http/context.hpp"

// Who may act in an academy. Every handler that touches an academy's records
// asks here first, with the academy of the path or of the record (never one
// taken from the body).
namespace matwise::academies {

enum class Role { owner, professor, student };

std::string_view to_code(Role role);  // "owner", "professor", "student"
std::optional<Role> role_from_code(std::string_view code);

// What the caller holds in one academy: a validated membership's role, and
// whether they are a platform administrator (who counts as a manager of
// every academy).
struct Access {
  bool academy_exists = false;  // and not deleted
  std::optional<Role> role;     // validated memberships only
  bool is_admin = false;
  // The creator of a draft holds no membership until approval, yet owns it.
  bool draft_creator = false;
};

enum class Decision { allowed, not_found, forbidden };

// The rule, apart from the lookup: an academy the caller cannot see (none,
// deleted, or no validated membership: pending and blocked members are
// outsiders) is not found, so its existence is not revealed; a visible one
// where the role is not among `roles` is forbidden. Administrators pass
// wherever an owner would, and so does the creator of a draft in it.
Decision decide(const Access& access, std::initializer_list<Role> roles);

// Looks the caller up and applies decide(): raises domain::not_found or
// domain::forbidden, else answers the caller's role (owner for
// administrators without a membership of their own).
Role require_academy_role(db::Connection& c, const http::Caller& caller, std::int64_t academy_id,
                          std::initializer_list<Role> roles);

}  // namespace matwise::academies
