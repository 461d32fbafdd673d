/*
 * Extends the member fixture with helpers that write workshops and their dates straight to the
 * database, build a complete form body for the fixture's academy, and read back list answers and
 * table counts. make_stage and add_date bypass the HTTP layer, so tests can set up any mix of
 * status, access and creator, including mixes the API would refuse. body() supplies the baseline
 * that tests then change one field at a time.
 */
#include "stage_fixture.hpp"

#include <gtest/gtest.h>

#include "stages/store.hpp"

namespace matwise::test {

// Signs in through the API, so the stored value is a real access token for that account and not
// one written to the database.
StageFixture::StageFixture(TestServer& s) : MemberFixture(s) {
  stranger = api.session("stranger@example.org")["access_token"];
}

std::int64_t StageFixture::make_stage(const std::string& status, const std::string& access,
                                      std::optional<std::int64_t> academy_id, std::int64_t created_by,
                                      const std::string& title) {
  // Runs the insert in one transaction and returns what stages::insert yields, which tests use as
  // the workshop id. An empty academy_id gives a platform workshop, and no dates, places or topics
  // are written.
  return server.db().transaction([&](db::Connection& c) {
    stages::StageRow s;
    s.academy_id = academy_id;
    s.title = title;
    s.description = "Rolling for everyone";
    s.status = status;
    s.access = access;
    s.created_by = created_by;
    return stages::insert(c, s);
  });
}

// Plain SQL, so no ordering or start-before-end rule applies; tests call it several times per
// workshop, in any order, to exercise the list's date ordering.
void StageFixture::add_date(std::int64_t stage_id, const std::string& start, const std::string& end) {
  server.db().execute("INSERT INTO stage_dates (stage_id, start_time, end_time) VALUES (?, ?, ?)",
                      {stage_id, start, end});
}

// The dates are sent out of order and in mixed notations (".000Z", "+00:00", "Z") so tests can
// check that they come back sorted and normalised. The second place has only a city, so absent
// fields can be checked as null.
nlohmann::json StageFixture::body() const {
  return {{"title", "Guard retention weekend"},
          {"description", "Two mornings on keeping the guard alive."},
          {"price", 60},
          {"status", "pending"},
          {"type", "proposed"},
          {"access", "public"},
          {"contactEmail", "coach@example.org"},
          {"contactPhone", "+33 6 12 34 56 78"},
          {"instructorLink", "https://coach.example.org/seminars"},
          {"academyId", academy},
          {"dates",
           {{{"startTime", "2031-05-11T08:00:00.000Z"}, {"endTime", "2031-05-11T11:00:00.000Z"}},
            {{"startTime", "2031-05-10T08:00:00+00:00"}, {"endTime", "2031-05-10T11:00:00Z"}}}},
          {"locations", {{{"address", "12 Rue Garibaldi"}, {"city", "Lyon"}, {"country", "France"}}, {{"city", "Villeurbanne"}}}},
          {"themes", {{{"theme", "Frames"}}, {{"theme", "Hip escapes"}}}}};
}

// A non-200 answer records a test failure and yields an empty list instead of parsing an error
// body.
std::vector<std::int64_t> StageFixture::ids(const HttpResponse& res) {
  std::vector<std::int64_t> out;
  EXPECT_EQ(res.status, 200) << res.body;
  if (res.status != 200) return out;
  const auto body = res.json();
  for (const auto& s : body["data"]) out.push_back(s["id"].get<std::int64_t>());
  return out;
}

// table is concatenated into the statement unquoted, so it must be a bare table name.
std::int64_t StageFixture::count(const std::string& table) const {
  return server.db().query_one("SELECT COUNT(*) AS n FROM " + table)->int64("n");
}

}  // namespace matwise::test
