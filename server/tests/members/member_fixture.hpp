#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "../academies/academy_fixture.hpp"

namespace matwise::test {

// The academy fixture with people of known names, ages, belts and statuses,
// a co-owner, and a member of another academy.
class MemberFixture : public AcademyFixture {
 public:
  explicit MemberFixture(TestServer& server);

  // A user written straight to the database with a membership of the
  // fixture's academy; no e-mail makes an account without a login.
  std::int64_t person(const std::string& first, const std::string& last, const std::string& gender,
                      const std::optional<std::string>& birthday, const std::optional<std::string>& belt,
                      const std::string& status, const std::optional<std::string>& email, const std::string& role = "student");

  std::string members() const { return path() + "/users"; }
  std::string member(std::int64_t id) const { return members() + "/" + std::to_string(id); }
  std::optional<std::string> status_of(std::int64_t user_id) const;
  std::optional<std::string> role_of(std::int64_t user_id) const;
  // The newest mail to that address, as sent.
  std::string last_mail(const std::string& to) const;

  std::int64_t elodie = 0, marc = 0, zoe = 0, bruno = 0, leo = 0;
  std::int64_t coowner_id = 0, stranger_id = 0, other_academy = 0;
  std::string coowner, stranger_owner;
};

}  // namespace matwise::test
