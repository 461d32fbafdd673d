#pragma once

#include <cstdint>
#include <vector>

#include "db/database.hpp"
#include "http/context.hpp"
#include "http/paging.hpp"
#include "ratings/store.hpp"
#include "ratings/validation.hpp"

// Who may rate and who may read ratings. Any member of the class's academy
// rates a material linked to a class where his attendance was validated
// (attended or late) and reads his own rating; the figures over other
// students are for the academy's owners and professors. A class, material
// or academy the caller may not see, and an aggregate a student asks for,
// answer not found.
namespace matwise::ratings {

template <class T>
struct Page {
  std::vector<T> items;
  std::int64_t total = 0;
};

// Refused (forbidden) when the material is not one of the class's or the
// caller was not present; answers the caller's rating as stored.
std::vector<OwnRating> rate(db::Database& db, const http::Caller& caller, std::int64_t class_id,
                            std::int64_t material_id, const Submission& s);
std::vector<OwnRating> mine(db::Database& db, const http::Caller& caller, std::int64_t class_id,
                            std::int64_t material_id);

// A material's ratings in one class.
Breakdown in_class(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t material_id);
// A material's ratings over every class of the academy.
Breakdown in_academy(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                     std::int64_t material_id);
Page<ClassTally> classes_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                            std::int64_t material_id, const http::Paging& paging);
Page<UserTally> users_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                         std::int64_t material_id, const http::Paging& paging);
std::vector<UserScore> class_scores_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                       std::int64_t material_id, std::int64_t class_id);
std::vector<ClassScore> user_scores_of(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                       std::int64_t material_id, std::int64_t user_id);

// Every rating given in a class.
Tally class_average(db::Database& db, const http::Caller& caller, std::int64_t class_id);
std::vector<StudentTypes> class_summary(db::Database& db, const http::Caller& caller, std::int64_t class_id);
// A student reads his own; managers read anyone's.
std::vector<MaterialScore> student_ratings(db::Database& db, const http::Caller& caller, std::int64_t class_id,
                                           std::int64_t student_id);

}  // namespace matwise::ratings
