#pragma once

#include <nlohmann/json.hpp>

#include "academies/store.hpp"
#include "members/store.hpp"

// Members on the wire: the User record's fields (camelCase) with the
// membership of the listed academy.
namespace matwise::members {

// `role` is the role in the academy ("Owner", "Professor", "Student") and
// `user_roles` holds that academy's entry. Without `with_contact` the
// e-mail, phone, birthday and condition are null.
nlohmann::json to_json(const Member& member, bool with_contact);

// A membership entry: academy_id, user_id, role, status, createdAt, updatedAt.
nlohmann::json entry_json(const academies::Membership& m);

nlohmann::json inactive_json(const Inactive& member);

}  // namespace matwise::members
