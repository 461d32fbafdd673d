#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "support/accounts.hpp"

namespace matwise::test {

// One approved academy with an owner, a professor, a student and a member
// waiting for approval, plus an outsider and an administrator.
class AcademyFixture {
 public:
  explicit AcademyFixture(TestServer& server);

  // A draft body that passes every check; tests break one thing in it.
  static nlohmann::json draft_body(const std::string& name = "Gracie Lyon");

  HttpResponse get(const std::string& path, const std::string& token) const;
  HttpResponse post(const std::string& path, const std::string& token, const nlohmann::json& body) const;
  HttpResponse put(const std::string& path, const std::string& token, const nlohmann::json& body) const;
  HttpResponse del(const std::string& path, const std::string& token) const;

  // Creates a draft owned by the token's user and approves it; answers its id.
  std::int64_t approved_academy(const std::string& owner_token, const std::string& name);
  // A validated membership written straight to the database.
  void add_member(std::int64_t academy_id, std::int64_t user_id, const std::string& role);
  std::string path() const { return "/api/academies/" + std::to_string(academy); }

  TestServer& server;
  AccountClient api;
  std::int64_t owner_id = 0, professor_id = 0, student_id = 0, pending_id = 0, outsider_id = 0, admin_id = 0;
  std::string owner, professor, student, pending, outsider, admin;  // access tokens
  std::int64_t academy = 0;
};

}  // namespace matwise::test
