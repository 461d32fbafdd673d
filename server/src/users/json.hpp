#pragma once

#include <nlohmann/json.hpp>

#include "http/body_reader.hpp"
#include "users/service.hpp"
#include "users/store.hpp"

// The User record on the wire, both ways.
namespace matwise::users {

// The User record as the client reads it (camelCase, with a few snake_case
// members the client reads as such), with its membership extras.
nlohmann::json to_json(const Account& account);
// Without the contact fields (e-mail, phone, birthday, condition) unless
// with_contact: what other members see of a user.
nlohmann::json to_json(const Account& account, bool with_contact);
// The same without extras: no memberships, no academy.
nlohmann::json to_json(const User& user);

// The profile members a form sends. Sign-up spells the last name
// "lastname" and the profile editor "lastName"; both are read. With
// require_names (sign-up) both names must be given.
ProfileChanges read_profile(http::BodyReader& in, bool require_names);

}  // namespace matwise::users
