#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../members/member_fixture.hpp"

namespace matwise::test {

// The member fixture with workshops written straight to the database and
// a form body that passes every check.
class StageFixture : public MemberFixture {
 public:
  explicit StageFixture(TestServer& server);

  // A workshop of that academy (none: a platform workshop) with no children.
  std::int64_t make_stage(const std::string& status, const std::string& access, std::optional<std::int64_t> academy,
                          std::int64_t created_by, const std::string& title = "Open mat");
  void add_date(std::int64_t stage_id, const std::string& start, const std::string& end);
  // A form body of the fixture's academy: two dates, two places, two topics.
  nlohmann::json body() const;

  static std::string stage(std::int64_t id) { return "/api/stages/" + std::to_string(id); }
  // The ids of a list answer, in order.
  static std::vector<std::int64_t> ids(const HttpResponse& res);
  std::int64_t count(const std::string& table) const;

  std::string stranger;  // a student of the other academy
};

}  // namespace matwise::test
