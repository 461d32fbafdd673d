#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/database.hpp"
#include "ratings/validation.hpp"

// Students' ratings of teaching materials in the database, and every sum
// read from them. Each read names the academy, the class or the material
// its caller has been checked against; every figure is summed by the engine
// over all the rows it covers, never over a page.
namespace matwise::ratings {

struct Material {
  std::int64_t id = 0;
  std::int64_t academy_id = 0;
  std::string title;
};

// One criterion of the caller's rating of a material in a class.
struct OwnRating {
  std::string type;
  int score = 0;
  std::optional<std::string> comment;
  std::string created_at, updated_at;
};

// Scores summed: the average is sum / count, none when count is 0.
struct Tally {
  std::int64_t sum = 0;
  std::int64_t count = 0;
  std::optional<double> average() const {
    if (count == 0) return std::nullopt;
    return static_cast<double>(sum) / static_cast<double>(count);
  }
};

struct TypeTally {
  std::string type;
  Tally tally;
};

// The rows of a scope, in total and per criterion (criteria in list order,
// only those rated).
struct Breakdown {
  Tally total;
  std::vector<TypeTally> per_type;
};

// Which ratings a breakdown covers: a material over the academy, or in one class.
struct Scope {
  std::int64_t academy_id = 0;
  std::int64_t material_id = 0;
  std::optional<std::int64_t> class_id;
};

struct ClassTally {
  std::int64_t class_id = 0;
  std::string title, original_date;
  std::optional<std::string> actual_date;
  Tally tally;
};

struct UserTally {
  std::int64_t user_id = 0;
  std::string first_name, last_name;
  Tally tally;
};

struct UserScore {
  std::int64_t user_id = 0;
  std::string first_name, last_name;
  std::string type;
  int score = 0;
};

struct ClassScore {
  std::int64_t class_id = 0;
  std::string title, original_date;
  std::optional<std::string> actual_date;
  std::string type;
  int score = 0;
};

// One student's criteria over every material of a class.
struct StudentTypes {
  std::int64_t user_id = 0;
  std::string first_name, last_name;
  std::vector<TypeTally> per_type;
};

struct MaterialScore {
  std::int64_t material_id = 0;
  std::string material_title;
  std::string type;
  int score = 0;
  std::optional<std::string> comment;
  std::string created_at;
};

std::optional<Material> find_material(db::Connection& c, std::int64_t academy_id, std::int64_t material_id);
bool linked(db::Connection& c, std::int64_t class_id, std::int64_t material_id);
// The user's enrolment in the class was marked attended or late.
bool was_present(db::Connection& c, std::int64_t class_id, std::int64_t user_id);

// Writes the criteria of the submission (others kept) and puts its comment
// on every criterion of the user's rating of that material in that class.
void upsert(db::Connection& c, std::int64_t academy_id, std::int64_t class_id, std::int64_t material_id,
            std::int64_t user_id, const Submission& s, const std::string& now);
std::vector<OwnRating> own(db::Connection& c, std::int64_t class_id, std::int64_t material_id, std::int64_t user_id);

Breakdown breakdown(db::Connection& c, const Scope& scope);

// Classes with ratings of the material, newest first (by the date they take place).
std::vector<ClassTally> classes_page(db::Connection& c, std::int64_t academy_id, std::int64_t material_id,
                                     std::int64_t limit, std::int64_t offset);
std::int64_t count_classes(db::Connection& c, std::int64_t academy_id, std::int64_t material_id);
// Students who rated the material: those below the attention threshold by
// ascending average, then the others by descending average.
std::vector<UserTally> users_page(db::Connection& c, std::int64_t academy_id, std::int64_t material_id,
                                  std::int64_t limit, std::int64_t offset);
std::int64_t count_users(db::Connection& c, std::int64_t academy_id, std::int64_t material_id);

// One class's ratings of the material, by student name then criterion.
std::vector<UserScore> class_scores(db::Connection& c, std::int64_t academy_id, std::int64_t material_id,
                                    std::int64_t class_id);
// One student's ratings of the material, newest class first, then criterion.
std::vector<ClassScore> user_scores(db::Connection& c, std::int64_t academy_id, std::int64_t material_id,
                                    std::int64_t user_id);

Tally class_total(db::Connection& c, std::int64_t class_id);
// Per student of the class, by name.
std::vector<StudentTypes> class_summary(db::Connection& c, std::int64_t class_id);
// A student's ratings in a class, by the class's material order then criterion.
std::vector<MaterialScore> student_scores(db::Connection& c, std::int64_t class_id, std::int64_t user_id);

}  // namespace matwise::ratings
