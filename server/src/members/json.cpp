/*
 * Turns member records into the JSON the client reads. `to_json` wraps the member's user and this
 * one membership in a `users::Account`, lets `users::to_json` render it, then overwrites the role
 * with its display text, adds the membership fields and puts a plain `academy_id` where the nested
 * academy was. `entry_json` and `inactive_json` build their objects field by field.
 */
#include "members/json.hpp"

#include "members/rules.hpp"
#include "users/json.hpp"

namespace matwise::members {

using nlohmann::json;

json entry_json(const academies::Membership& m) {
  return {{"academy_id", m.academy_id}, {"user_id", m.user_id},     {"role", m.role},
          {"status", m.status},         {"createdAt", m.created_at}, {"updatedAt", m.updated_at}};
}

json to_json(const Member& member, bool with_contact) {
  users::Account account{member.user, {member.membership}, std::nullopt};
  auto out = users::to_json(account, with_contact);
  out["role"] = role_text(member.membership.role);
  out["activeMembership"] = member.active_membership;
  // This is a constant here; no subscription lookup happens on this path.
  out["hasActiveSubscription"] = false;
  out["memberSince"] = member.membership.created_at;
  // The nested academy from the user rendering is removed, so only the flat `academy_id` below
  // identifies the academy.
  out.erase("academy");
  out["academy_id"] = member.membership.academy_id;
  return out;
}

json inactive_json(const Inactive& m) {
  return {{"user",
           {{"id", m.id},
            {"first_name", m.first_name},
            {"last_name", m.last_name},
            {"email", m.email ? json(*m.email) : json(nullptr)}}},
          {"last_attended_at", m.last_attended_at ? json(*m.last_attended_at) : json(nullptr)}};
}

}  // namespace matwise::members
