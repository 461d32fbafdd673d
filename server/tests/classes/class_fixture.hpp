#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "../members/member_fixture.hpp"
#include "classes/store.hpp"

namespace matwise::test {

// The member fixture with an assistant who signs in (a student of the
// academy), classes written straight to the database, and the class paths.
class ClassFixture : public MemberFixture {
 public:
  explicit ClassFixture(TestServer& server);

  // A class of the fixture's academy taught by the professor, starting `from_now`
  // (two days ahead unless told), 60 minutes long.
  std::int64_t make_class(std::chrono::minutes from_now = std::chrono::hours(48),
                          std::optional<std::int64_t> capacity = std::nullopt, const std::string& title = "Fundamentals");
  std::int64_t make_class_at(const std::string& start_utc, std::int64_t academy_id, const std::string& title);
  // A student of the academy who signs in; answers his token, sets his id.
  std::string signed_in_student(const std::string& email, std::int64_t& id);
  void make_assistant(std::int64_t class_id, std::int64_t user_id);

  static std::string cls(std::int64_t id) { return "/api/classes/" + std::to_string(id); }
  classes::ClassRow row(std::int64_t id) const;
  // How many enrolments of the class are not canceled.
  std::int64_t seats_taken(std::int64_t class_id) const;

  std::int64_t assistant_id = 0;
  std::string assistant;
};

}  // namespace matwise::test
