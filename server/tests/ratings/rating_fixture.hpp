#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "../attendance/attendance_fixture.hpp"

namespace matwise::test {

// The attendance fixture with teaching materials and ratings written
// straight to the database, and the rating paths.
class RatingFixture : public AttendanceFixture {
 public:
  explicit RatingFixture(TestServer& server);

  std::int64_t make_material(const std::string& title, std::optional<std::int64_t> academy_id = std::nullopt);
  void link(std::int64_t class_id, std::int64_t material_id, int position = 0);
  // One criterion of a user's rating, as if he had sent it.
  void rated(std::int64_t class_id, std::int64_t material_id, std::int64_t user_id, const std::string& type,
             int score, const std::optional<std::string>& comment = std::nullopt);
  std::int64_t rating_rows(std::int64_t class_id, std::int64_t material_id, std::int64_t user_id) const;

  static std::string ratings(std::int64_t class_id, std::int64_t material_id) {
    return cls(class_id) + "/materials/" + std::to_string(material_id) + "/ratings";
  }
  std::string material_ratings(std::int64_t material_id, std::optional<std::int64_t> academy_id = std::nullopt) const {
    return "/api/academies/" + std::to_string(academy_id.value_or(academy)) + "/materials/" +
           std::to_string(material_id) + "/ratings";
  }
};

}  // namespace matwise::test
