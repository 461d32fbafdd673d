#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../classes/class_fixture.hpp"

namespace matwise::test {

// The class fixture with the library paths, materials and ratings written
// straight to the database, and a form body that passes every check.
class MaterialFixture : public ClassFixture {
 public:
  explicit MaterialFixture(TestServer& server);

  std::string materials() const { return path() + "/materials"; }
  std::string material(std::int64_t id) const { return materials() + "/" + std::to_string(id); }
  std::string tags() const { return materials() + "/tags"; }
  std::string tag(std::int64_t id) const { return tags() + "/" + std::to_string(id); }

  // A system tag's id by its identifier ("garde").
  std::int64_t system_tag(const std::string& name) const;
  std::int64_t make_tag(std::int64_t academy_id, const std::string& label, const std::string& name);
  std::int64_t make_material(std::int64_t academy_id, const std::string& title, const std::vector<std::int64_t>& tags);
  void link(std::int64_t class_id, std::int64_t material_id);
  // The user is enrolled in the class, with that attendance (none: booked).
  void seat(std::int64_t class_id, std::int64_t user_id, const char* attendance);
  void rate(std::int64_t class_id, std::int64_t material_id, std::int64_t user_id, int score,
            const std::string& type = "understanding");
  nlohmann::json body() const;
  std::int64_t count(const std::string& sql, const db::Params& params = {}) const;

  std::string stranger;  // a student of the other academy
};

}  // namespace matwise::test
