#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "classes/store.hpp"
#include "db/database.hpp"

// Attendance rows (the enrolments of 011), QR tokens, and the counts the
// figures are made of. Every query names the academy or a class already
// checked against the caller.
namespace matwise::attendance {

// One student's row of a class's attendance.
struct Entry {
  std::int64_t id = 0;
  std::int64_t class_id = 0;
  std::string enrollment_status;  // booked / trial / canceled
  std::optional<std::string> attendance_status, marked_via, marked_at;
  std::optional<std::int64_t> marked_by;
  classes::Person student;
  const std::string& status() const { return attendance_status ? *attendance_status : enrollment_status; }
};

// The class's live enrolments by first then last name.
std::vector<Entry> entries(db::Connection& c, std::int64_t class_id);
std::optional<Entry> find_entry(db::Connection& c, std::int64_t class_id, std::int64_t user_id);

// Sets a student's attendance by hand, bringing a canceled enrolment back;
// false when the student has no enrolment in the class.
bool mark(db::Connection& c, std::int64_t class_id, std::int64_t user_id, const std::string& status,
          std::int64_t marked_by, const std::string& now);
// Marks a check-in: attended via qr, unless the enrolment is canceled or the
// student is already present (attended or late). False when nothing changed.
bool check_in(db::Connection& c, std::int64_t class_id, std::int64_t user_id, const std::string& now);

struct Token {
  std::int64_t id = 0;
  std::int64_t academy_id = 0;
  std::int64_t class_id = 0;
  std::string token;
  std::string expires_at;
  std::optional<std::string> deactivated_at;
  std::int64_t usage_count = 0;
  std::optional<std::string> last_scan_at;
};

// Deactivates the class's tokens and stores a new one. Must run in a write
// transaction that has touched the class row first.
std::int64_t replace_token(db::Connection& c, const classes::ClassRow& cls, const std::string& token,
                           const std::string& expires_at, std::int64_t created_by, const std::string& now);
// The class's token that is neither deactivated nor expired at `now`.
std::optional<Token> active_token(db::Connection& c, std::int64_t class_id, const std::string& now);
std::optional<Token> find_token(db::Connection& c, std::int64_t class_id, std::int64_t token_id);
std::optional<Token> find_token_by_value(db::Connection& c, const std::string& token);
void deactivate_token(db::Connection& c, std::int64_t token_id, const std::string& now);
// One more scan; answers the token as it now stands.
Token count_scan(db::Connection& c, std::int64_t token_id, const std::string& now);

// What the figures count: enrolments not canceled, in classes not canceled
// that have started by `now`, within [from, to) of their start.
struct Window {
  std::string from, to, now;  // stored UTC form
};
struct Tally {
  std::int64_t attended = 0;  // attended and late: on the mat
  std::int64_t late = 0, absent = 0, excused = 0;
  std::int64_t minutes = 0;  // of the classes attended
};
Tally tally(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, const Window& w);
// The start of the member's first class attended before `now`.
std::optional<std::string> first_attended(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                          const std::string& now);

// Classes attended and their minutes in consecutive stretches of time:
// bounds b0 < b1 < … < bn give n buckets [b(i), b(i+1)); buckets without a
// class are absent from the answer.
struct Bucket {
  std::int64_t classes = 0, minutes = 0;
};
std::map<std::size_t, Bucket> buckets(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                      const std::vector<std::string>& bounds, const std::string& now);

// Filters of the academy's attendance ranking.
struct RankingFilter {
  std::optional<int> birth_year_from, birth_year_to;
  std::optional<bool> managed;
  std::optional<std::string> gender, belt_color;
};
struct Ranked {
  classes::Person person;
  std::int64_t attended = 0;
};
// Members (validated or managed) with at least one class attended in the
// window, most classes first, then by name.
std::vector<Ranked> ranking(db::Connection& c, std::int64_t academy_id, const Window& w, const RankingFilter& f,
                            std::int64_t limit);
// Classes attended in the window by those of `user_ids` who are members
// (validated or managed) of the academy, zero included.
std::map<std::int64_t, std::int64_t> attended_counts(db::Connection& c, std::int64_t academy_id,
                                                     const std::vector<std::int64_t>& user_ids, const Window& w);

}  // namespace matwise::attendance
