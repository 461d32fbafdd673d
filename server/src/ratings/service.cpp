/*
 * Sits between the HTTP handlers and the SQL store and decides who may write or read each set of
 * ratings. Every public function runs inside a single database transaction: a write transaction
 * for rating and read mode for everything else. Inside it, the function first loads the class to
 * learn its academy, then checks the caller's academy role, then checks the material against that
 * academy, and only then calls the store. Missing rows and figures a student may not see both end
 * in domain::not_found. Only a failed link or attendance check while rating answers forbidden.
 */
#include "ratings/service.hpp"

#include "academies/access.hpp"
#include "classes/store.hpp"
#include "db/time.hpp"
#include "domain/error.hpp"

namespace matwise::ratings {
namespace {

using academies::Role;

// Admits any of the three academy roles and returns the one found, so callers can branch on it.
// What happens to a non-member is decided inside academies::require_academy_role.
Role member_role(db::Connection& c, const http::Caller& caller, std::int64_t academy_id) {
  return academies::require_academy_role(c, caller, academy_id, {Role::owner, Role::professor, Role::student});
}

bool is_manager(Role role) { return role == Role::owner || role == Role::professor; }

// Students are not told the figures exist.
void require_manager(db::Connection& c, const http::Caller& caller, std::int64_t academy_id) {
  if (!is_manager(member_role(c, caller, academy_id))) throw domain::not_found();
}

// A missing class fails before any role check, and every later check uses the academy stored on
// the class, not one taken from the request.
classes::ClassRow load_class(db::Connection& c, std::int64_t class_id) {
  auto k = classes::find(c, class_id);
  if (!k) throw domain::not_found();
  return *k;
}

// The lookup filters by academy, so a material that exists in another academy answers not found
// just like an unknown id.
Material load_material(db::Connection& c, std::int64_t academy_id, std::int64_t material_id) {
  auto m = find_material(c, academy_id, material_id);
  if (!m) throw domain::not_found();
  return *m;
}

// A class of that academy, else not found.
void require_class_of(db::Connection& c, std::int64_t academy_id, std::int64_t class_id) {
  const auto k = classes::find(c, class_id);
  if (!k || k->academy_id != academy_id) throw domain::not_found();
}

// Shared by every read-only entry point so that all of them open the transaction in read mode.
template <class Fn>
auto read(db::Database& db, Fn&& fn) {
  return db.transaction(std::forward<Fn>(fn), db::TxMode::read);
}

}  // namespace

// Steps run in a fixed order: class, membership, material within the class's academy, link,
// attendance, write, then read back. Because the read-back happens in the same transaction, the
// answer includes the rows just written. Any role may rate, provided that role's holder was
// present in the class.
std::vector<OwnRating> rate(db::Database& db, const http::Caller& caller, std::int64_t class_id,
                            std::int64_t material_id, const Submission& s) {
  return db.transaction([&](db::Connection& c) {
    const auto k = load_class(c, class_id);
    member_role(c, caller, k.academy_id);
    load_material(c, k.academy_id, material_id);
    if (!linked(c, class_id, material_id)) throw domain::forbidden("material_not_in_class");
    if (!was_present(c, class_id, caller.user_id)) throw domain::forbidden("rating_needs_attendance");
    // The academy id written with the rating comes from the class row, so ratings stay tied to the
    // class's academy.
    upsert(c, k.academy_id, class_id, material_id, caller.user_id, s, db::now_utc());
    return own(c, class_id, material_id, caller.user_id);
  });
}

// No link or attendance check is needed to read back one's own rating.
std::vector<OwnRating> mine(db::Database& db, const http::Caller& caller, std::int64_t class_id,
                            std::int64_t material_id) {
  return read(db, [&](db::Connection& c) {
    const auto k = load_class(c, class_id);
    member_role(c, caller, k.academy_id);
    load_material(c, k.academy_id, material_id);
    return own(c, class_id, material_id, caller.user_id);
  });
}

// The material only has to belong to the academy. If the class holds no ratings of it, the
// breakdown has a zero tally and no per-type entries.
Breakdown in_class(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t material_id) {
  return read(db, [&](db::Connection& c) {
    const auto k = load_class(c, class_id);
    require_manager(c, caller, k.academy_id);
    load_material(c, k.academy_id, material_id);
    return breakdown(c, {k.academy_id, material_id, class_id});
  });
}

// A Scope with no class id makes the breakdown cover ratings from every class of the academy.
Breakdown in_academy(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                     std::int64_t material_id) {
  return read(db, [&](db::Connection& c) {
    require_manager(c, caller, academy_id);
    load_material(c, academy_id, material_id);
    return breakdown(c, {academy_id, material_id, std::nullopt});
  });
}

// The page and its total are read in one transaction, so the total matches the state the page was
// read from.
Page<ClassTally> classes_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                            std::int64_t material_id, const http::Paging& paging) {
  return read(db, [&](db::Connection& c) {
    require_manager(c, caller, academy_id);
    load_material(c, academy_id, material_id);
    return Page<ClassTally>{classes_page(c, academy_id, material_id, paging.per_page, paging.offset()),
                            count_classes(c, academy_id, material_id)};
  });
}

Page<UserTally> users_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                         std::int64_t material_id, const http::Paging& paging) {
  return read(db, [&](db::Connection& c) {
    require_manager(c, caller, academy_id);
    load_material(c, academy_id, material_id);
    return Page<UserTally>{users_page(c, academy_id, material_id, paging.per_page, paging.offset()),
                           count_users(c, academy_id, material_id)};
  });
}

std::vector<UserScore> class_scores_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                       std::int64_t material_id, std::int64_t class_id) {
  return read(db, [&](db::Connection& c) {
    require_manager(c, caller, academy_id);
    load_material(c, academy_id, material_id);
    require_class_of(c, academy_id, class_id);
    return class_scores(c, academy_id, material_id, class_id);
  });
}

// The user id is not looked up; an id with no ratings of this material gives an empty list, not
// not_found.
std::vector<ClassScore> user_scores_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                       std::int64_t material_id, std::int64_t user_id) {
  return read(db, [&](db::Connection& c) {
    require_manager(c, caller, academy_id);
    load_material(c, academy_id, material_id);
    return user_scores(c, academy_id, material_id, user_id);
  });
}

// A class with no ratings gives a tally with count 0.
Tally class_average(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  return read(db, [&](db::Connection& c) {
    const auto k = load_class(c, class_id);
    require_manager(c, caller, k.academy_id);
    return class_total(c, class_id);
  });
}

// The namespace-qualified call takes a Connection, so it resolves to the store function, not to
// this one.
std::vector<StudentTypes> class_summary(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  return read(db, [&](db::Connection& c) {
    const auto k = load_class(c, class_id);
    require_manager(c, caller, k.academy_id);
    return ratings::class_summary(c, class_id);
  });
}

// Any member may call this, but a student asking about another student's id gets not_found. A
// student with no ratings in the class gets an empty list.
std::vector<MaterialScore> student_ratings(db::Database& db, const http::Caller& caller, std::int64_t class_id,
                                           std::int64_t student_id) {
  return read(db, [&](db::Connection& c) {
    const auto k = load_class(c, class_id);
    const auto role = member_role(c, caller, k.academy_id);
    if (!is_manager(role) && student_id != caller.user_id) throw domain::not_found();
    return student_scores(c, class_id, student_id);
  });
}

}  // namespace matwise::ratings
