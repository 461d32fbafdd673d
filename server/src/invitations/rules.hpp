#pragma once

#include <optional>
#include <string>
#include <string_view>

// What an invitation may be and become.
namespace matwise::invitations {

inline constexpr int kValidDays = 7;

// "Professor" / "Owner" as the client sends them, in any case, to the
// stored code; nothing for any other role (students join with the code).
std::optional<std::string> role_from_wire(std::string_view wire);
// The stored code as the client shows it: "Professor", "Owner".
std::string role_to_wire(std::string_view code);

// A pending invitation whose time ran out reads as expired, before any
// sweep has marked it so. Times are the database's ISO UTC texts.
std::string effective_status(std::string_view status, std::string_view expires_at, std::string_view now);

// Co-owners are invited by the academy's main owner (or an administrator)
// only; any owner invites professors.
bool may_invite(std::string_view role, bool is_main_owner, bool is_admin);

}  // namespace matwise::invitations
