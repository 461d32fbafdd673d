#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "academies/store.hpp"
#include "auth/service.hpp"
#include "db/database.hpp"
#include "http/context.hpp"
#include "http/paging.hpp"
#include "members/rules.hpp"
#include "members/store.hpp"

// Who may list and manage an academy's members, in one transaction each.
// The academy is the path's; a user who is no member of it is not found.
namespace matwise::members {

struct MemberPage {
  std::vector<Member> items;
  std::int64_t total = 0;
  // Owners and administrators read every member's contact fields; others
  // only their own.
  bool with_contact = false;
  std::int64_t viewer = 0;
};

// `query.statuses` holds the statuses asked for (empty: all); the caller's
// scope narrows them.
MemberPage list(db::Database& db, const http::Caller& caller, std::int64_t academy_id, ListQuery query,
                const http::Paging& paging);

// validate, block, promote, demote and the owner changes; answers the
// membership as it is afterwards.
academies::Membership act(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                          std::int64_t user_id, Action action);

// Deletes the membership; the account and its history stay.
void exclude(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id);

// An account without e-mail or password that the academy's owners manage.
Member create_managed(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                      const users::ProfileChanges& profile);
Member update_managed(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
                      const users::ProfileChanges& changes);
// The membership, and the whole account when it belongs nowhere else.
// Answers the stored key of a photo to delete once committed.
std::optional<std::string> delete_managed(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                          std::int64_t user_id);

// A member with a login, made by an owner or an administrator: the address
// must be verified through the mailed link before it counts as verified.
struct NewLoginMember {
  auth::SignUpForm form;
  std::string role = "student";  // student or professor
};
Member create_login_member(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                           const NewLoginMember& member, const std::string& web_app_url);

struct InactivePage {
  std::vector<Inactive> items;
  std::int64_t total = 0;
};
InactivePage inactive(db::Database& db, const http::Caller& caller, std::int64_t academy_id, int days,
                      const http::Paging& paging);

// The member as an owner of the academy may act on him: 404 for anyone who
// is not a member there; raises what require_academy_role raises.
Member managed_target(db::Connection& c, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id);

}  // namespace matwise::members
