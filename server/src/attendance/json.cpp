/*
 * Turns attendance service results into nlohmann::json objects shaped as the client expects.
 * Entries and rankings share person_json, which turns a stored picture key into a URL through
 * files::file_url. The opt helper writes JSON null for any empty optional. Series averages are
 * worked out here with one_decimal rather than by the service.
 */
#include "attendance/json.hpp"

#include "attendance/calendar.hpp"
#include "files/file_store.hpp"

namespace matwise::attendance {
namespace {

using nlohmann::json;

// Works for any type that tests as a bool and dereferences, such as std::optional.
json opt(const auto& v) { return v ? json(*v) : json(nullptr); }

json person_json(const classes::Person& p) {
  return {{"id", p.id},
          {"firstName", p.first_name},
          {"lastName", p.last_name},
          {"profilePictureUrl", p.picture_key ? json(files::file_url(*p.picture_key)) : json(nullptr)},
          {"beltColor", opt(p.belt_color)}};
}

}  // namespace

json entry_json(const Entry& e) {
  // The entry's own keys are snake_case, while the nested student object uses person_json's
  // camelCase keys.
  return {{"id", e.id},
          {"class_id", e.class_id},
          {"student_id", e.student.id},
          {"status", e.status()},
          {"enrollment_status", e.enrollment_status},
          {"attendance_status", opt(e.attendance_status)},
          {"marked_via", opt(e.marked_via)},
          {"marked_at", opt(e.marked_at)},
          {"marked_by", opt(e.marked_by)},
          {"student", person_json(e.student)}};
}

json token_json(const Token& t, const std::string& web_app_url) {
  return {{"token_id", t.id},
          {"token", t.token},
          {"qr_url", web_app_url + "/validate-attendance?token=" + t.token},
          {"expires_at", t.expires_at},
          {"usage_count", t.usage_count},
          {"last_scan_at", opt(t.last_scan_at)},
          {"class_id", t.class_id}};
}

json figures_json(const Figures& f) {
  return {{"period", f.period},
          {"classesAttended", f.tally.attended},
          {"classesLate", f.tally.late},
          {"classesAbsent", f.tally.absent},
          {"classesExcused", f.tally.excused},
          {"totalHours", f.hours},
          {"totalMinutes", f.tally.minutes},
          {"averagePerWeek", f.per_week},
          {"averagePerMonth", f.per_month},
          {"averagePerYear", f.per_year},
          {"weeksActive", f.weeks_active}};
}

// `weeks` only selects the key under which p.number is written: "weekNumber" for weekly series,
// "month" for monthly ones.
json series_json(const Series& s, bool weeks) {
  json points = json::array();
  for (const auto& p : s.points) {
    points.push_back({{"year", p.year},
                      {weeks ? "weekNumber" : "month", p.number},
                      {"classesAttended", p.classes},
                      {"minutes", p.minutes}});
  }
  // The totals are converted to double so that one_decimal divides in floating point. A series
  // with zero weeks gets averages of 0.
  const auto classes = static_cast<double>(s.classes);
  const auto minutes = static_cast<double>(s.minutes);
  const auto n = static_cast<double>(s.weeks);
  return {{"dataPoints", points},
          {"summary",
           {{"totalClasses", s.classes},
            {"totalMinutes", s.minutes},
            {"totalWeeks", s.weeks},
            {"averagePerWeek", one_decimal(classes, n)},
            {"averageMinutesPerWeek", one_decimal(minutes, n)},
            {"averageHoursPerWeek", one_decimal(minutes / 60, n)}}}};
}

json ranking_json(const std::vector<Ranked>& students) {
  json list = json::array();
  for (const auto& r : students) {
    auto j = person_json(r.person);
    // Ranking rows carry the id as "userId" instead of "id", so the person's key is removed and
    // then written under the new name.
    j.erase("id");
    j["userId"] = r.person.id;
    j["classesAttended"] = r.attended;
    list.push_back(j);
  }
  return {{"students", list}};
}

json counts_json(const std::map<std::int64_t, std::int64_t>& counts) {
  json out = json::object();
  // JSON object keys must be strings, so each user id is written as its decimal text.
  for (const auto& [id, n] : counts) out[std::to_string(id)] = n;
  return {{"counts", out}};
}

}  // namespace matwise::attendance
