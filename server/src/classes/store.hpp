#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "addresses/store.hpp"
#include "db/database.hpp"
#include "materials/store.hpp"

// Classes and their children in the database. Every read names the academy
// or starts from a class whose academy the caller has been checked against.
namespace matwise::classes {

struct ClassRow {
  std::int64_t id = 0;
  std::int64_t academy_id = 0;
  std::optional<std::int64_t> recurrence_rule_id;
  std::string title;
  std::string description;
  std::string status = "normal";  // normal / moved / canceled
  std::string original_date;      // stored UTC form
  std::optional<std::string> actual_date;
  int duration_min = 60;
  std::optional<std::int64_t> professor_id;
  std::optional<std::int64_t> address_id;
  std::optional<std::int64_t> max_capacity;
  std::string required_materials = "[]";  // JSON list of texts
  std::optional<std::string> difficulty;
  std::optional<std::int64_t> sport_id;
  bool need_subscription = false;
  std::optional<std::string> cancel_reason;

  // When the class takes place: its new date after a move, else the scheduled one.
  const std::string& event_start() const { return actual_date ? *actual_date : original_date; }
};

// A user as a class shows him.
struct Person {
  std::int64_t id = 0;
  std::string first_name, last_name;
  std::optional<std::string> email, belt_color, picture_key, condition, condition_description;
};

struct Enrollment {
  std::int64_t class_id = 0;
  std::string enrollment_status;  // booked / trial / canceled
  std::optional<std::string> attendance_status;
  Person person;
  // What the client reads as the enrolment's status: attendance first.
  const std::string& wire_status() const { return attendance_status ? *attendance_status : enrollment_status; }
};

struct Note {
  std::int64_t id = 0;
  std::int64_t class_id = 0;
  std::string notes;
  std::int64_t created_by = 0, updated_by = 0;
  std::string author_first_name, author_last_name;
};

struct Video {
  std::int64_t id = 0;
  std::int64_t class_id = 0;
  std::string title, url;
};

// Everything a class record shows beside its own row.
struct Details {
  std::optional<Person> professor;
  std::vector<Person> assistants;
  std::vector<Enrollment> enrollments;  // canceled ones included
  std::vector<Note> notes;
  std::vector<Video> videos;
  std::optional<addresses::Address> address;
  // Its teaching materials and tags, and the mean of its ratings.
  materials::ClassMaterials teaching;
};

std::optional<ClassRow> find(db::Connection& c, std::int64_t id);
// The children of several classes in one query per kind, by class id.
std::map<std::int64_t, Details> details(db::Connection& c, const std::vector<ClassRow>& classes);

// Classes whose event start lies in [from, to), by that start.
struct Period {
  std::string from, to;  // stored UTC form
};
// With `rated_only`, the classes with at least one rating.
std::vector<ClassRow> list_academy(db::Connection& c, std::int64_t academy_id, const Period& p, std::int64_t limit,
                                   std::int64_t offset, bool rated_only = false);
std::int64_t count_academy(db::Connection& c, std::int64_t academy_id, const Period& p, bool rated_only = false);
// Every live academy's classes, by start.
std::vector<ClassRow> list_all(db::Connection& c, std::int64_t limit, std::int64_t offset);
std::int64_t count_all(db::Connection& c);

// One member's enrolments (canceled ones included), newest first.
struct UserFilter {
  Period period;
  std::optional<std::string> status;  // the wire status
  bool exclude_booked = false;
  std::optional<std::int64_t> sport_id;
};
struct UserClass {
  ClassRow row;
  std::string status;  // the member's wire status
};
std::vector<UserClass> list_user(db::Connection& c, std::int64_t academy_id, std::int64_t user_id,
                                 const UserFilter& f, std::int64_t limit, std::int64_t offset);
std::int64_t count_user(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, const UserFilter& f);

std::int64_t insert(db::Connection& c, const ClassRow& row);
// Stores a rule's session for its academy-local day ("YYYY-MM-DD") unless one
// is stored already; answers the new id, or nothing when the day was taken.
std::optional<std::int64_t> insert_occurrence(db::Connection& c, const ClassRow& row, const std::string& day);
std::optional<ClassRow> find_occurrence(db::Connection& c, std::int64_t rule_id, const std::string& day);
// A rule's stored sessions, by scheduled start.
std::vector<ClassRow> list_rule(db::Connection& c, std::int64_t rule_id);
// Writes every editable column of the row and carries its event start to the enrolments.
void update(db::Connection& c, const ClassRow& row);
void remove(db::Connection& c, std::int64_t id);

bool is_assistant(db::Connection& c, std::int64_t class_id, std::int64_t user_id);
void add_assistant(db::Connection& c, const ClassRow& cls, std::int64_t user_id);
void remove_assistant(db::Connection& c, std::int64_t class_id, std::int64_t user_id);

std::optional<Enrollment> find_enrollment(db::Connection& c, std::int64_t class_id, std::int64_t user_id);
// Books a place, or brings back a canceled enrolment. With a capacity, the
// place is taken only while fewer non-canceled enrolments than it exist;
// false when the class was full. Must run in a write transaction.
bool enroll(db::Connection& c, const ClassRow& cls, std::int64_t user_id, const std::string& source,
            std::optional<std::int64_t> capacity);
void cancel_enrollment(db::Connection& c, std::int64_t class_id, std::int64_t user_id);

std::optional<Note> find_note(db::Connection& c, std::int64_t class_id, std::int64_t note_id);
// The author's note of that class, created or replaced.
std::int64_t upsert_own_note(db::Connection& c, const ClassRow& cls, std::int64_t author, const std::string& text);
void update_note(db::Connection& c, std::int64_t note_id, std::int64_t editor, const std::string& text);
void remove_note(db::Connection& c, std::int64_t note_id);

std::int64_t add_video(db::Connection& c, const ClassRow& cls, const std::string& title, const std::string& url);

}  // namespace matwise::classes
