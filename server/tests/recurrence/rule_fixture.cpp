/*
 * Builds recurrence-rule request bodies and sends rule requests for the recurrence tests. It works
 * on top of the class fixture's server, tokens and academy path. The constructor writes the zone
 * into the academy row before any body is built. As a result, local_day and daily_body compute
 * days and instants in the same zone the server reads.
 */
#include "rule_fixture.hpp"

#include <chrono>

#include <gtest/gtest.h>

#include "classes/zone.hpp"
#include "db/time.hpp"

namespace matwise::test {

RuleFixture::RuleFixture(TestServer& s, const std::string& z) : ClassFixture(s), zone(z) {
  // This runs at construction, so every later request sees the academy in this zone.
  server.db().execute("UPDATE academies SET time_zone = ? WHERE id = ?", {zone, academy});
}

nlohmann::json RuleFixture::rule_body() const {
  return {{"title", "Adults"},
          {"description", "Drills, then rounds."},
          {"frequency", "weekly"},
          {"interval", 1},
          {"start_date", "2026-03-02T18:00:00.000Z"},
          {"by_day", {"MO", "WE"}},
          {"duration_min", 90},
          {"until", nullptr},
          {"count", nullptr},
          {"max_capacity", 20},
          {"professor_id", professor_id},
          {"required_materials", {"Gi"}},
          {"difficulty", "intermediate"},
          {"need_subscription", false}};
}

std::string RuleFixture::local_day(int from_today) const {
  // Takes today's calendar day in the academy's zone, which can differ from the UTC day near
  // midnight.
  auto day = classes::local_time(zone, std::chrono::system_clock::now()).day;
  // Adding from_today through sys_days lets month and year ends roll over: 31 December plus 1
  // gives 1 January of the next year, and negative offsets go backwards.
  const std::chrono::year_month_day ymd{
      std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(day.year),
                                                        std::chrono::month(static_cast<unsigned>(day.month)),
                                                        std::chrono::day(static_cast<unsigned>(day.day)))) +
      std::chrono::days(from_today)};
  return util::Day{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day()))}
      .iso();
}

nlohmann::json RuleFixture::daily_body(int from_today) const {
  auto body = rule_body();
  body["frequency"] = "daily";
  body.erase("by_day");
  // The day string is parsed back and joined with 19:00 local, then formatted as UTC; in Paris in
  // winter, 19:00 local is 18:00Z.
  const auto start = classes::local_instant(zone, *util::parse_day(local_day(from_today)), std::chrono::hours(19));
  body["start_date"] = db::format_utc(start);
  return body;
}

std::int64_t RuleFixture::create(const nlohmann::json& body) {
  const auto r = post(rules(), owner, body);
  // EXPECT rather than ASSERT, so the test goes on and the id read below fails on its own if
  // creation was refused.
  EXPECT_EQ(r.status, 201) << r.body;
  return r.json()["data"]["id"];
}

HttpResponse RuleFixture::open(std::int64_t rule_id, const std::string& class_date, const std::string& token) const {
  return put(rule(rule_id) + "/classes", token, {{"class_date", class_date}});
}

// Reads the column named n from the first row, so every query passed here must alias its single
// value as n.
std::int64_t RuleFixture::count(const std::string& sql) const { return server.db().query_one(sql)->int64("n"); }

}  // namespace matwise::test
