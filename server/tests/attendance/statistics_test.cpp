/*
 * Tests the attendance statistics endpoints: a member's totals per period, weekly and monthly
 * series, the academy's top-students ranking, and bulk counts for a list of users. Classes are
 * created at fixed past dates through held, and enrolments are seated with an attendance mark. The
 * tests compare the computed figures and check which callers and parameters are refused. Start
 * times are given in UTC, while the series group them by the academy's calendar.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "attendance_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class AttendanceFiguresTest : public ::testing::Test {
 protected:
  TestServer server;
  AttendanceFixture f{server};

  // Creates a class at the given UTC start in the fixture's academy, or in the one passed, since
  // zero means the default. It then overrides the duration so that minute totals are known.
  std::int64_t held(const std::string& start, int minutes = 60, std::int64_t academy = 0) {
    const auto id = f.make_class_at(start, academy ? academy : f.academy, "Class");
    server.db().execute("UPDATE classes SET duration_min = ? WHERE id = ?", {minutes, id});
    return id;
  }
  // Every statistics request needs academy_id; extra appends further parameters, each starting
  // with &.
  std::string query(const std::string& extra = "") const {
    return "?academy_id=" + std::to_string(f.academy) + extra;
  }
  std::string of(std::int64_t user) const { return "/api/users/" + std::to_string(user) + "/attendance"; }
};

int this_year() {
  // The current UTC year, used to recompute the per-year average.
  return static_cast<int>(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())).year());
}

TEST_F(AttendanceFiguresTest, OnlyStartedClassesThatTookPlaceCount) {
  // Only the first two classes count as attended, giving 60 plus 90 minutes, that is 150 minutes
  // or 2.5 hours. Absent and excused are counted apart, and an unmarked enrolment not at all. The
  // canceled class, the canceled enrolment, the class two days ahead and the other academy's class
  // are all left out.
  f.seat(held("2025-03-03T18:00:00.000Z"), f.student_id, "booked", "attended");
  f.seat(held("2025-03-12T18:00:00.000Z", 90), f.student_id, "booked", "late");
  f.seat(held("2025-03-13T18:00:00.000Z"), f.student_id, "booked", "absent");
  f.seat(held("2025-03-14T18:00:00.000Z"), f.student_id, "trial", "excused");
  f.seat(held("2025-03-15T18:00:00.000Z"), f.student_id, "booked", std::nullopt);
  const auto canceled = held("2025-03-16T18:00:00.000Z");
  f.seat(canceled, f.student_id, "booked", "attended");
  f.cancel_class(canceled);
  f.seat(held("2025-03-17T18:00:00.000Z"), f.student_id, "canceled", "attended");
  f.seat(f.make_class(48h), f.student_id, "booked", "attended");
  f.seat(held("2025-03-18T18:00:00.000Z", 60, f.other_academy), f.student_id, "booked", "attended");

  const auto total = f.get(of(f.student_id) + query(), f.assistant);
  ASSERT_EQ(total.status, 200) << total.body;
  const auto t = total.json()["data"];
  EXPECT_EQ(t["period"], "total");
  EXPECT_EQ(t["classesAttended"], 2);  // late ones were on the mat too
  EXPECT_EQ(t["classesLate"], 1);
  EXPECT_EQ(t["classesAbsent"], 1);
  EXPECT_EQ(t["classesExcused"], 1);
  EXPECT_EQ(t["totalMinutes"], 150);
  EXPECT_EQ(t["totalHours"], 2.5);
  // 3 March 2025 is a Monday and 12 March falls in the next ISO week, so the two attended classes
  // span two weeks.
  EXPECT_EQ(t["weeksActive"], 2);
  // Two classes spread over the years from 2025 to now, rounded to one decimal: a run in 2026
  // gives round(20 / 2) / 10 = 1.0.
  EXPECT_EQ(t["averagePerYear"], std::round(20.0 / (this_year() - 2025 + 1)) / 10);
  // The student's own /me view returns the same object as the assistant's view by id.
  EXPECT_EQ(f.get("/api/users/me/attendance" + query(), f.student).json()["data"], t);

  // This week's class counts in every period; March's only in the total.
  f.seat(f.make_class(-1min), f.student_id, "booked", "attended");
  const auto week = f.get(of(f.student_id) + query("&period=week"), f.student).json()["data"];
  EXPECT_EQ(week["classesAttended"], 1);
  EXPECT_EQ(week["weeksActive"], 1);
  EXPECT_EQ(week["averagePerWeek"], 1.0);
  EXPECT_EQ(f.get(of(f.student_id) + query(), f.student).json()["data"]["classesAttended"], 3);

  struct Case {
    const char* name;
    std::string path, token;
    int status;
  };
  // Fellow members and administrators may read a member's figures. Outsiders, pending members,
  // another academy's owner, and requests about users or academies outside the caller's own get
  // 404. A missing academy or an unknown period gets 400.
  for (const auto& c : std::vector<Case>{
           {"administrator", of(f.student_id) + query(), f.admin, 200},
           {"fellow member", of(f.student_id) + query(), f.assistant, 200},
           {"outsider", of(f.student_id) + query(), f.outsider, 404},
           {"pending member", of(f.student_id) + query(), f.pending, 404},
           {"another academy's owner", of(f.student_id) + query(), f.stranger_owner, 404},
           {"a member of another academy", of(f.stranger_id) + query(), f.owner, 404},
           {"his own in an academy not his", "/api/users/me/attendance?academy_id=" + std::to_string(f.other_academy),
            f.student, 404},
           {"no academy", of(f.student_id), f.owner, 400},
           {"unknown period", of(f.student_id) + query("&period=decade"), f.owner, 400},
           {"by tag", of(f.student_id) + "/by-tag" + query("&period=month"), f.assistant, 200},
           {"by tag of an outsider", of(f.student_id) + "/by-tag" + query(), f.outsider, 404},
       }) {
    EXPECT_EQ(f.get(c.path, c.token).status, c.status) << c.name;
  }
}

TEST_F(AttendanceFiguresTest, SeriesFollowTheAcademyCalendarAndFillEmptyWeeks) {
  // Sunday 23:30 in Paris, and Monday 00:30 there (still Sunday in UTC).
  f.seat(held("2025-11-23T22:30:00.000Z"), f.student_id, "booked", "attended");
  f.seat(held("2025-11-30T23:30:00.000Z", 90), f.student_id, "booked", "late");
  const auto series = [&](const std::string& kind, const std::string& params) {
    const auto res = f.get("/api/users/me/attendance/timeseries/" + kind + query(params), f.student);
    EXPECT_EQ(res.status, 200) << params << res.body;
    return res.json()["data"];
  };
  const auto points = [](const json& data, const char* number) {
    std::vector<std::vector<int>> out;
    for (const auto& p : data["dataPoints"]) {
      out.push_back({p["year"], p[number], p["classesAttended"], p["minutes"]});
    }
    return out;
  };

  // Week 48 has no class and is filled with zeros. The summary averages over all three weeks: 2/3
  // rounds to 0.7 classes, 150/3 gives 50 minutes, and 50/60 rounds to 0.8 hours.
  const auto weeks = series("weekly", "&period=custom&startDate=2025-11-17&endDate=2025-12-07");
  EXPECT_EQ(points(weeks, "weekNumber"),
            (std::vector<std::vector<int>>{{2025, 47, 1, 60}, {2025, 48, 0, 0}, {2025, 49, 1, 90}}));
  EXPECT_EQ(weeks["summary"], json({{"totalClasses", 2},
                                    {"totalMinutes", 150},
                                    {"totalWeeks", 3},
                                    {"averagePerWeek", 0.7},
                                    {"averageMinutesPerWeek", 50.0},
                                    {"averageHoursPerWeek", 0.8}}));
  // A month lists every week it touches: 1 November 2025 is a Saturday in week 44, and 30 November
  // is a Sunday in week 48. The second class falls on 1 December in the academy's time, so it is
  // not in November.
  EXPECT_EQ(points(series("weekly", "&period=month&year=2025&month=11"), "weekNumber"),
            (std::vector<std::vector<int>>{
                {2025, 44, 0, 0}, {2025, 45, 0, 0}, {2025, 46, 0, 0}, {2025, 47, 1, 60}, {2025, 48, 0, 0}}));
  const auto year = points(series("weekly", "&period=year&year=2025"), "weekNumber");
  // 2025 has 52 ISO weeks, and index 48 is week 49, which holds the 90-minute class.
  ASSERT_EQ(year.size(), 52u);
  EXPECT_EQ(year.front(), (std::vector<int>{2025, 1, 0, 0}));
  EXPECT_EQ(year[48], (std::vector<int>{2025, 49, 1, 90}));

  // Monthly points put the late-night class in December, as the weekly points did.
  const auto months = points(series("monthly", "&period=year&year=2025"), "month");
  ASSERT_EQ(months.size(), 12u);
  EXPECT_EQ(months[10], (std::vector<int>{2025, 11, 1, 60}));
  EXPECT_EQ(months[11], (std::vector<int>{2025, 12, 1, 90}));
  EXPECT_EQ(points(series("monthly", "&period=custom&startDate=2025-12-01&endDate=2025-12-31"), "month"),
            (std::vector<std::vector<int>>{{2025, 12, 1, 90}}));
  // Nothing is drawn past today.
  EXPECT_EQ(series("weekly", "&period=year&year=2999")["dataPoints"], json::array());

  // Each case names the parameter the errors object must mention. The cases are a missing period,
  // a missing year or month for the chosen period, a custom range without an end or ending before
  // it starts, a monthly series asked for one month, and a non-numeric year.
  for (const auto& [kind, params, field] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"weekly", "", "period"},
           {"weekly", "&period=year", "year"},
           {"weekly", "&period=month&year=2025", "month"},
           {"weekly", "&period=custom&startDate=2025-01-01", "endDate"},
           {"weekly", "&period=custom&startDate=2025-02-01&endDate=2025-01-01", "endDate"},
           {"monthly", "&period=month&year=2025&month=1", "period"},
           {"monthly", "&period=year&year=twenty", "year"},
       }) {
    const auto res = f.get("/api/users/me/attendance/timeseries/" + kind + query(params), f.student);
    EXPECT_EQ(res.status, 400) << kind << params;
    EXPECT_TRUE(res.json()["errors"].contains(field)) << kind << params << res.body;
  }
}

TEST_F(AttendanceFiguresTest, TopStudentsRankTheAcademysMembers) {
  // The fourth class is canceled, so Marc's attended mark there does not count.
  const auto a = held("2025-05-05T17:00:00.000Z"), b = held("2025-05-06T17:00:00.000Z"),
             c = held("2025-05-07T17:00:00.000Z"), canceled = held("2025-05-08T17:00:00.000Z");
  f.cancel_class(canceled);
  // The resulting counts are Léo 3, the fixture student 2 (a late mark counts), and Élodie and
  // Marc 1 each; bruno's three classes never appear in the ranking.
  for (const auto& [k, user, status] : std::vector<std::tuple<std::int64_t, std::int64_t, const char*>>{
           {a, f.student_id, "attended"}, {b, f.student_id, "late"},   {a, f.leo, "attended"},
           {b, f.leo, "attended"},        {c, f.leo, "attended"},      {a, f.elodie, "attended"},
           {b, f.elodie, "absent"},       {c, f.marc, "late"},         {canceled, f.marc, "attended"},
           {a, f.bruno, "attended"},      {b, f.bruno, "attended"},    {c, f.bruno, "attended"},
       }) {
    f.seat(k, user, "booked", status);
  }
  // Ranks as the fixture student, a plain member; x=1 only lets every filter start with &.
  const auto top = [&](const std::string& params) {
    const auto res = f.get(f.path() + "/analytics/top-students?x=1" + params, f.student);
    EXPECT_EQ(res.status, 200) << params << res.body;
    std::vector<std::pair<std::int64_t, int>> out;
    const auto body = res.json();
    for (const auto& s : body["data"]["students"]) out.emplace_back(s["userId"], s["classesAttended"]);
    return out;
  };
  using Ranking = std::vector<std::pair<std::int64_t, int>>;
  // Élodie and Marc tie on 1 and come back in that order.
  EXPECT_EQ(top(""), (Ranking{{f.leo, 3}, {f.student_id, 2}, {f.elodie, 1}, {f.marc, 1}}));
  EXPECT_EQ(top("&gender=female"), (Ranking{{f.elodie, 1}}));
  EXPECT_EQ(top("&is_managed=true"), (Ranking{{f.leo, 3}}));
  EXPECT_EQ(top("&is_managed=false"), (Ranking{{f.student_id, 2}, {f.elodie, 1}, {f.marc, 1}}));
  EXPECT_EQ(top("&birth_year_from=2010"), (Ranking{{f.leo, 3}, {f.marc, 1}}));
  EXPECT_EQ(top("&birth_year_from=1980&birth_year_to=2013"), (Ranking{{f.elodie, 1}, {f.marc, 1}}));
  EXPECT_EQ(top("&belt_color=Gray"), (Ranking{{f.marc, 1}}));
  EXPECT_EQ(top("&limit=1"), (Ranking{{f.leo, 3}}));
  // All the classes are in May 2025, so this week's ranking is empty.
  EXPECT_EQ(top("&period=week"), Ranking{});
  // Without a limit the owner sees the whole ranking, whose second entry is the fixture student,
  // Ana, with profile and belt fields present.
  const auto first = f.get(f.path() + "/analytics/top-students", f.owner).json()["data"]["students"][1];
  EXPECT_EQ(first["firstName"], "Ana");
  EXPECT_TRUE(first.contains("profilePictureUrl"));
  EXPECT_TRUE(first.contains("beltColor"));

  // An unknown value for each filter is refused, and so is a limit of zero.
  for (const auto& bad : {"gender=robot", "limit=0", "is_managed=maybe", "birth_year_from=abc", "period=ever"}) {
    EXPECT_EQ(f.get(f.path() + "/analytics/top-students?" + bad, f.owner).status, 400) << bad;
  }
  EXPECT_EQ(f.get(f.path() + "/analytics/top-students", f.outsider).status, 404);
  EXPECT_EQ(f.get(f.path() + "/analytics/top-students", f.stranger_owner).status, 404);

  // Counts for a list of users: those who belong to the academy only.
  const auto counts = f.post("/api/users/attendance/bulk", f.student,
                             {{"academy_id", f.academy},
                              {"user_ids", {f.student_id, f.leo, f.bruno, f.stranger_id, f.zoe, 987654}}});
  ASSERT_EQ(counts.status, 200) << counts.body;
  // Only the fixture student and Léo get a count; bruno, zoe, the stranger and the unknown id are
  // dropped.
  EXPECT_EQ(counts.json()["data"]["counts"],
            json({{std::to_string(f.student_id), 2}, {std::to_string(f.leo), 3}}));
  // Over this week Léo's count is 0, so a counted member still appears with no classes.
  EXPECT_EQ(f.post("/api/users/attendance/bulk", f.student,
                   {{"academy_id", f.academy}, {"user_ids", {f.leo}}, {"period", "week"}})
                .json()["data"]["counts"],
            json({{std::to_string(f.leo), 0}}));
  // A list of 501 ids, which the request below refuses as too long.
  std::vector<std::int64_t> too_many(501);
  for (std::size_t i = 0; i < too_many.size(); ++i) too_many[i] = static_cast<std::int64_t>(i) + 1;
  for (const auto& bad : {json{{"academy_id", f.academy}}, json{{"user_ids", {f.leo}}},
                          json{{"academy_id", f.academy}, {"user_ids", too_many}}}) {
    EXPECT_EQ(f.post("/api/users/attendance/bulk", f.owner, bad).status, 400) << bad;
  }
  // An outsider asking about the academy gets 404.
  EXPECT_EQ(f.post("/api/users/attendance/bulk", f.outsider, {{"academy_id", f.academy}, {"user_ids", {f.leo}}}).status,
            404);
}

}  // namespace
}  // namespace matwise::test
