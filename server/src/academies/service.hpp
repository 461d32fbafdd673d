#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "academies/json.hpp"
#include "academies/store.hpp"
#include "db/database.hpp"
#include "http/context.hpp"

// Who may read, create and change academies, and joining one by its code.
namespace matwise::academies {

struct AcademyList {
  std::vector<AcademyView> items;
  // Administrators page through every academy; others get all of theirs at once.
  bool paged = false;
  std::int64_t page = 1;
  std::int64_t per_page = 0;
  std::int64_t total = 0;
};

inline constexpr std::int64_t kDefaultPerPage = 50;
inline constexpr std::int64_t kMaxPerPage = 100;

// Administrators: every academy, one page. Others: the academies they hold
// a validated membership in, and their own drafts.
AcademyList list(db::Database& db, const http::Caller& caller, std::int64_t page, std::int64_t per_page,
                 std::string_view lang);

// Members (and the creator of a draft) read the whole record; pending and
// blocked members its name only; anyone else gets not found.
AcademyView get(db::Database& db, const http::Caller& caller, std::int64_t id, std::string_view lang);

// Administrators create approved academies, which they own.
AcademyView create(db::Database& db, const http::Caller& caller, const AcademyChanges& fields,
                   const std::string& default_time_zone, std::string_view lang);

// Any signed-in user asks for an academy: a draft with its addresses, owned
// by the caller and made their home academy; no membership until approval.
AcademyView create_draft(db::Database& db, const http::Caller& caller, const DraftRequest& draft,
                         const std::string& default_time_zone, std::string_view lang);

// Joins the approved academy of the code as a student pending approval and
// makes it the caller's home academy. Unknown codes and drafts are not found
// (and counted against guessing); any existing membership is a conflict.
void join(db::Database& db, std::string_view throttle_key, const http::Caller& caller, const std::string& code, const std::string& address);

// Unknown sport ids fail as a field of the form, once the caller's rights are settled.
AcademyView update(db::Database& db, const http::Caller& caller, std::int64_t id, const AcademyChanges& changes,
                   std::string_view lang);

// Administrators only: the academy vanishes from every read at once.
void remove(db::Database& db, const http::Caller& caller, std::int64_t id);

// An academy as a user sees it through their own memberships (the User
// record's academy): nothing when they hold none there and do not own it.
std::optional<AcademyView> view_for_user(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                         bool is_admin, const std::vector<Membership>& memberships,
                                         std::string_view lang);

// A live academy's whole record with its addresses and sports (names in the
// language); not found when it is gone.
AcademyView stored(db::Connection& c, std::int64_t id, bool show_join_code, std::string_view lang);

}  // namespace matwise::academies
