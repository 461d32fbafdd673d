#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "classes/store.hpp"
#include "db/database.hpp"
#include "http/context.hpp"
#include "http/paging.hpp"
#include "util/change.hpp"
#include "util/dates.hpp"

// Who may see and do what with a class. Rights come from the caller's
// validated membership in the class's academy (administrators count as its
// owners) and from his place in the class's teaching team (its professor and
// assistants). A class the caller may not read answers not found.
namespace matwise::classes {

// A class as one caller sees it.
struct ClassView {
  ClassRow row;
  Details details;
  std::int64_t viewer = 0;
  // Students' contact fields and condition, and the staff notes: the
  // teaching team, the academy's owners and administrators only.
  bool staff_view = false;
  // The member's own status in a member's class list.
  std::optional<std::string> member_status;
  // The viewer attended and has not rated every material of the class yet.
  bool need_rating = false;
};

struct Page {
  std::vector<ClassView> items;
  std::int64_t total = 0;
};

// Academy-local days, the end included.
struct DayRange {
  std::optional<util::Day> from, to;
};

ClassView get(db::Database& db, const http::Caller& caller, std::int64_t class_id);
// With `rated_only`, the classes with at least one rating.
Page list_academy(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const DayRange& days,
                  const http::Paging& paging, bool rated_only = false);
Page list_all(db::Database& db, const http::Caller& caller, const http::Paging& paging);

struct MemberFilter {
  DayRange days;
  std::optional<std::string> status;
  bool exclude_booked = false;
  std::optional<std::int64_t> sport_id;
};
Page list_member(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
                 const MemberFilter& filter, const http::Paging& paging);

struct Changes {
  std::optional<std::string> title, description;
  util::Change<std::int64_t> professor_id, address_id, max_capacity, sport_id;
  std::optional<std::vector<std::string>> required_materials;
  std::optional<std::string> actual_date;  // stored UTC form
  std::optional<std::string> status;
  std::optional<int> duration_min;
  util::Change<std::string> difficulty;
  std::optional<bool> need_subscription;
  // Ids of the academy's materials, in the class's order, and of tags (the
  // academy's or system ones); each list replaces the stored one.
  std::optional<std::vector<std::int64_t>> materials, material_tag_ids;
};
ClassView update(db::Database& db, const http::Caller& caller, std::int64_t class_id, const Changes& changes);
void remove(db::Database& db, const http::Caller& caller, std::int64_t class_id);
void cancel(db::Database& db, const http::Caller& caller, std::int64_t class_id, const std::string& reason);
void reactivate(db::Database& db, const http::Caller& caller, std::int64_t class_id);

void join(db::Database& db, const http::Caller& caller, std::int64_t class_id);
void leave(db::Database& db, const http::Caller& caller, std::int64_t class_id);
void enroll_member(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
                   std::int64_t class_id);

std::vector<Person> assistants(db::Database& db, const http::Caller& caller, std::int64_t class_id);
void add_assistants(db::Database& db, const http::Caller& caller, std::int64_t class_id,
                    const std::vector<std::int64_t>& user_ids, const char* field);
void remove_assistant(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t user_id);

Note save_own_note(db::Database& db, const http::Caller& caller, std::int64_t class_id, const std::string& text);
Note save_note(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t note_id,
               const std::string& text);
void remove_note(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t note_id);

Video add_video(db::Database& db, const http::Caller& caller, std::int64_t class_id, const std::string& title,
                const std::string& url);

}  // namespace matwise::classes
