#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/error.hpp"

// The rules of member management, apart from any lookup.
namespace matwise::members {

// What the caller may see of an academy's member list. Owners and
// administrators see every row with its contact fields; professors see the
// members and the managed accounts they teach; students see validated
// members only. Contact fields of others are for owners and administrators.
enum class Scope { manager, professor, student };

// The membership statuses a scope may list.
std::vector<std::string> visible_statuses(Scope scope);

enum class Action { validate, block, exclude, promote, demote, add_owner, remove_owner, make_main_owner };

// The member an action is aimed at, as its academy holds him.
struct Target {
  std::string role;    // owner / professor / student
  std::string status;  // validated / pending_for_approval / blocked / owner_managed
  bool main_owner = false;
  bool admin = false;
};

// Why the action is refused, if it is. `caller_main_owner` is true for the
// academy's main owner and for administrators; `owners` counts the academy's
// owners, the target included.
std::optional<domain::Error> refusal(Action action, const Target& target, bool caller_main_owner, long owners);

// "1990-2005" (either order) into the first and last birth year.
std::optional<std::pair<int, int>> parse_year_range(std::string_view text);

// A comma list of a query parameter, trimmed, empty items dropped.
std::vector<std::string> split_list(std::string_view text);

// "Owner", "Professor", "Student" (any case) to the stored role.
std::optional<std::string> role_code(std::string_view text);

// The stored role as the client shows it ("owner" -> "Owner").
std::string role_text(std::string_view code);

}  // namespace matwise::members
