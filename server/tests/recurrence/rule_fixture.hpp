#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "../classes/class_fixture.hpp"

namespace matwise::test {

// The class fixture with the academy in a chosen zone, a rule body that
// passes every check, and the rule paths.
class RuleFixture : public ClassFixture {
 public:
  explicit RuleFixture(TestServer& server, const std::string& zone = "Europe/Paris");

  // Weekly on Mondays and Wednesdays at 19:00 (Paris, winter) from 2 March
  // 2026, taught by the professor, with no end.
  nlohmann::json rule_body() const;
  // Daily at 19:00 academy-local from `from_today` days from today.
  nlohmann::json daily_body(int from_today) const;
  // The academy-local day `from_today` days from today, "YYYY-MM-DD".
  std::string local_day(int from_today) const;

  std::int64_t create(const nlohmann::json& body);
  std::string rules() const { return path() + "/recurrence-rules"; }
  std::string rule(std::int64_t id) const { return rules() + "/" + std::to_string(id); }
  // Opens the session of that date; answers the response.
  HttpResponse open(std::int64_t rule_id, const std::string& class_date, const std::string& token) const;
  std::int64_t count(const std::string& sql) const;

  std::string zone;
};

}  // namespace matwise::test
