#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "academies/store.hpp"
#include "db/database.hpp"
#include "users/store.hpp"

// The member lists of an academy: memberships joined to their users.
namespace matwise::members {

// One row of a member list: the user and his membership in that academy.
struct Member {
  users::User user;
  academies::Membership membership;
  bool active_membership = false;
};

struct ListQuery {
  std::vector<std::string> statuses;  // what the caller may see, already narrowed by the filter
  std::string search;                 // as typed; folded here
  std::optional<std::string> gender;
  std::vector<std::string> grades;  // belt codes
  std::optional<std::pair<int, int>> birth_years;
  std::optional<std::string> role;  // owner / professor / student
  std::string order_by = "firstName";  // firstName, lastName, birthday, grade, createdAt
  bool descending = false;
};

std::vector<Member> list(db::Connection& c, std::int64_t academy_id, const ListQuery& q, std::int64_t limit,
                         std::int64_t offset);
std::int64_t count(db::Connection& c, std::int64_t academy_id, const ListQuery& q);

// One member of the academy (any status), or nothing.
std::optional<Member> find(db::Connection& c, std::int64_t academy_id, std::int64_t user_id);

long count_owners(db::Connection& c, std::int64_t academy_id);
// Removes the membership; a user whose home it was has none afterwards.
void remove_membership(db::Connection& c, std::int64_t academy_id, std::int64_t user_id);
void set_main_owner(db::Connection& c, std::int64_t academy_id, std::int64_t user_id);
bool has_other_memberships(db::Connection& c, std::int64_t academy_id, std::int64_t user_id);
// The whole account (its memberships and tokens go with it).
void delete_user(db::Connection& c, std::int64_t user_id);

// Members who have not attended since `since` (ISO instant), by their last
// attendance, the never-seen first. Validated students and professors.
struct Inactive {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
  std::optional<std::string> email;
  std::optional<std::string> last_attended_at;
};
std::vector<Inactive> inactive(db::Connection& c, std::int64_t academy_id, const std::string& since,
                               std::int64_t limit, std::int64_t offset);
std::int64_t count_inactive(db::Connection& c, std::int64_t academy_id, const std::string& since);

}  // namespace matwise::members
