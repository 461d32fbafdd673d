/*
 * Pure rules of member management, with no database access: which statuses each viewing scope may
 * list, whether an action on a member is refused, and the parsing of the member list's query text.
 * The caller gathers the `Target` and the owner count before asking `refusal`, and the parsing
 * helpers answer nothing for text they cannot use, so the route can name the bad parameter.
 */
#include "members/rules.hpp"

#include <charconv>

#include "util/text.hpp"

namespace matwise::members {

std::vector<std::string> visible_statuses(Scope scope) {
  // Students leave the switch and reach the shared answer below, which lists only validated
  // members.
  switch (scope) {
    case Scope::manager:
      return {"validated", "pending_for_approval", "blocked", "owner_managed"};
    case Scope::professor:
      return {"validated", "owner_managed"};
    case Scope::student:
      break;
  }
  return {"validated"};
}

std::optional<domain::Error> refusal(Action action, const Target& t, bool caller_main_owner, long owners) {
  const bool owner_change =
      action == Action::add_owner || action == Action::remove_owner || action == Action::make_main_owner;
  // Owner changes are checked first, so a caller who is not the main owner gets "forbidden" even
  // where the target would also conflict.
  if (owner_change && !caller_main_owner) return domain::forbidden("main_owner_only");
  // The main owner can only be validated; any other action on him is a conflict, and making him
  // main owner again answers "already_main_owner".
  if (t.main_owner) {
    if (action == Action::make_main_owner) return domain::conflict("already_main_owner");
    if (action != Action::validate) return domain::conflict("main_owner_protected");
  }
  const bool managed = t.status == "owner_managed";
  const bool owner = t.role == "owner";
  switch (action) {
    case Action::validate:
      // Managed accounts refuse validate, block, promote, demote and add_owner; exclude and
      // remove_owner do not check for them.
      if (managed) return domain::conflict("managed_member");
      break;
    case Action::block:
      if (managed) return domain::conflict("managed_member");
      if (owner) return domain::conflict("member_is_owner");
      break;
    case Action::exclude:
      if (owner) return domain::conflict("owner_not_excludable");
      if (t.admin) return domain::conflict("admin_not_excludable");
      break;
    case Action::promote:
    case Action::demote:
      if (managed) return domain::conflict("managed_member");
      if (owner) return domain::conflict("member_is_owner");
      if (t.status != "validated") return domain::conflict("member_not_validated");
      break;
    case Action::add_owner:
      if (managed) return domain::conflict("managed_member");
      if (owner) return domain::conflict("already_owner");
      if (t.status != "validated") return domain::conflict("member_not_validated");
      break;
    case Action::remove_owner:
      if (!owner) return domain::conflict("not_an_owner");
      // `owners` includes the target, so 1 means he is the last owner; with 2 owners, one of them
      // may be removed.
      if (owners <= 1) return domain::conflict("last_owner");
      break;
    case Action::make_main_owner:
      if (!owner) return domain::conflict("not_an_owner");
      break;
  }
  return std::nullopt;
}

std::optional<std::pair<int, int>> parse_year_range(std::string_view text) {
  // The text is split at the first dash, so in "1990-2005-1" the second part "2005-1" fails and
  // the whole range is refused.
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto year = [](std::string_view s) -> std::optional<int> {
    s = util::trim(s);
    int y = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), y);
    // Each year must be exactly four characters after trimming, all of them read as the number,
    // between 1900 and 2999; "+990" or "19a0" fail.
    if (s.size() != 4 || ec != std::errc() || end != s.data() + s.size() || y < 1900 || y > 2999) return std::nullopt;
    return y;
  };
  const auto a = year(text.substr(0, dash));
  const auto b = year(text.substr(dash + 1));
  if (!a || !b) return std::nullopt;
  // The years are ordered, so " 2005 - 1990 " gives {1990, 2005}.
  return std::pair{std::min(*a, *b), std::max(*a, *b)};
}

std::vector<std::string> split_list(std::string_view text) {
  std::vector<std::string> out;
  // ",a,,b ," gives {"a", "b"}: blank items are skipped and a trailing comma leaves empty text
  // that ends the loop.
  while (!text.empty()) {
    const auto comma = text.find(',');
    const auto item = util::trim(text.substr(0, comma));
    if (!item.empty()) out.emplace_back(item);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

std::optional<std::string> role_code(std::string_view text) {
  // Trimmed and lowercased first, so " Professor " becomes "professor".
  const auto lower = util::ascii_lower(util::trim(text));
  if (lower == "owner" || lower == "professor" || lower == "student") return lower;
  return std::nullopt;
}

std::string role_text(std::string_view code) {
  if (code == "owner") return "Owner";
  if (code == "professor") return "Professor";
  // Any code other than owner or professor shows as "Student".
  return "Student";
}

}  // namespace matwise::members
