/*
 * HTTP layer for attendance. Each handler parses and checks path, query and body values, calls one
 * service function and serializes the result through attendance/json. Malformed input is refused
 * as field errors named after the offending parameter. register_routes binds every path to a
 * lambda that captures the database, and where needed the web app address or the live publisher.
 * The four member-figure routes are registered twice, for /me and for /{userId}, and the two
 * copies differ only in the Who function that picks the subject.
 */
#include "attendance/routes.hpp"

#include <algorithm>
#include <charconv>

#include "attendance/calendar.hpp"
#include "attendance/json.hpp"
#include "attendance/rules.hpp"
#include "attendance/service.hpp"
#include "attendance/statistics.hpp"
#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "http/error.hpp"
#include "http/paging.hpp"
#include "i18n/messages.hpp"
#include "util/dates.hpp"

namespace matwise::attendance {
namespace {

using http::RequestContext;
using http::Response;
using nlohmann::json;

// Upper bound on the entries of one bulk marking request.
constexpr std::size_t kMaxMarks = 1000;
// Upper bound on the user ids one counts request may ask about.
constexpr std::size_t kMaxCountedUsers = 500;
// A custom series covers at most about ten years.
constexpr int kMaxSeriesDays = 3660;

// Builds a one-field error whose single message key is `why` and which has no parameters.
http::ApiError bad_param(const std::string& name, const char* why = "validation.invalid") {
  return http::ApiError::invalid_fields({{name, {{why, {}}}}});
}

// Returns nullopt when the parameter is absent or empty. It throws a field error when the text is
// not entirely a base-10 integer, overflows int64 or falls outside [min, max]. Example: "12a"
// stops parsing at 'a', so end is not the text's end and the value is refused. from_chars also
// refuses a leading '+' or spaces.
std::optional<std::int64_t> int_query(const RequestContext& ctx, const char* name, std::int64_t min, std::int64_t max) {
  const auto text = ctx.query(name).value_or("");
  if (text.empty()) return std::nullopt;
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < min || n > max) throw bad_param(name);
  return n;
}

std::int64_t academy_of(const RequestContext& ctx) { return http::required_id_query(ctx, "academy_id"); }

// week, month, year or total (the default).
std::string period_of(const std::optional<std::string>& text, const char* name) {
  const auto p = text.value_or("");
  if (p.empty()) return "total";
  if (p != "week" && p != "month" && p != "year" && p != "total") throw bad_param(name);
  return p;
}

// The member a figures route is about: the caller on /me, else the path's.
using Who = std::int64_t (*)(const RequestContext&);
// One of the two Who subjects: the authenticated caller.
std::int64_t me(const RequestContext& ctx) { return ctx.require_caller().user_id; }
// The other Who subject: the numeric userId from the path.
std::int64_t path_user(const RequestContext& ctx) { return ctx.id_param("userId"); }

Response mark_single(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto class_id = ctx.id_param("classId");
  const auto student_id = ctx.id_param("studentId");
  http::BodyReader in(ctx);
  // Only the four attendance statuses are accepted here, whereas the bulk route also lets
  // enrollment statuses through.
  const auto status = in.choice("status", {"attended", "late", "absent", "excused"});
  in.finish();
  return http::ok(entry_json(mark_one(db, caller, class_id, student_id, status)));
}

Response mark_bulk(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto class_id = ctx.id_param("classId");
  const auto body = ctx.json_object();
  const auto list = body.find("attendance");
  // A missing or null list is reported as required, and any other wrong shape as invalid.
  if (list == body.end() || list->is_null()) throw bad_param("attendance", "validation.required");
  // One refusal for the whole list: nothing is marked when any entry is wrong.
  if (!list->is_array() || list->size() > kMaxMarks) throw bad_param("attendance");
  std::vector<Mark> marks;
  for (const auto& item : *list) {
    // find is only called on objects. Otherwise end() stands in, and the check below refuses the
    // item.
    const auto student = item.is_object() ? item.find("studentId") : item.end();
    const auto status = item.is_object() ? item.find("status") : item.end();
    if (!item.is_object() || student == item.end() || !student->is_number_integer() || student->get<std::int64_t>() < 1 ||
        status == item.end() || !status->is_string()) {
      throw bad_param("attendance");
    }
    const auto text = status->get<std::string>();
    // Enrollment statuses pass this check, but mark_many counts them as ignored rather than
    // marking them.
    if (!is_attendance_status(text) && !is_enrollment_status(text)) throw bad_param("attendance");
    marks.push_back({student->get<std::int64_t>(), text});
  }
  const auto result = mark_many(db, caller, class_id, marks);
  // Both counts come from mark_many: students actually marked, and entries skipped or not found.
  return http::ok({{"updated", result.updated}, {"ignored", result.ignored}});
}

Response class_attendance(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  auto out = json::array();
  for (const auto& e : list(db, caller, ctx.id_param("classId"))) out.push_back(entry_json(e));
  return http::ok(out);
}

Response post_token(db::Database& db, const std::string& web, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto class_id = ctx.id_param("classId");
  // A token lives 10 minutes unless the body gives another lifetime.
  int minutes = 10;
  if (!ctx.json().is_null()) {
    http::BodyReader in(ctx);
    if (const auto m = in.optional_integer("expires_in_minutes")) {
      // The value is clamped to 0..1000 before it is narrowed to int, so a huge number cannot
      // overflow the cast. valid_lifetime then keeps only 10, 20 or 30. Example: 5000000000
      // becomes 1000 and is refused.
      if (!valid_lifetime(static_cast<int>(std::clamp<std::int64_t>(*m, 0, 1000)))) {
        in.fail("expires_in_minutes", {"validation.invalid", {}});
      }
      minutes = static_cast<int>(std::clamp<std::int64_t>(*m, 0, 1000));
    }
    in.finish();
  }
  return http::ok(token_json(generate_token(db, caller, class_id, minutes), web));
}

Response get_token(db::Database& db, const std::string& web, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto token = current_token(db, caller, ctx.id_param("classId"));
  // With no active token the reply holds has_active_token false and a null token.
  return http::ok({{"has_active_token", token.has_value()}, {"token", token ? token_json(*token, web) : json(nullptr)}});
}

Response delete_token(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  deactivate(db, caller, ctx.id_param("classId"), ctx.id_param("tokenId"));
  return http::no_content();
}

Response validate_token(db::Database& db, live::Publisher& publisher, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  http::BodyReader in(ctx);
  // The token text is capped at 200 characters.
  const auto token = in.text("token", {.max = 200});
  in.finish();
  // validate also publishes the class's new scan count on its live topic.
  const auto done = validate(db, publisher, caller, token);
  // The confirmation text is localised in the request's language.
  return http::ok({{"message", i18n::text(ctx.lang(), "messages.attendance_validated")},
                   {"class_id", done.class_id},
                   {"class_title", done.class_title}});
}

Response member_figures(db::Database& db, RequestContext& ctx, Who who) {
  const auto& caller = ctx.require_caller();
  const auto user_id = who(ctx);
  const auto academy_id = academy_of(ctx);
  const auto period = period_of(ctx.query("period"), "period");
  return http::ok(figures_json(figures(db, caller, academy_id, user_id, period)));
}

SeriesRange series_range(const RequestContext& ctx, bool weekly) {
  // Unlike bad_param, which throws at the first bad value, this collects every missing or invalid
  // field and throws them together at the end.
  http::FieldErrors errors;
  const auto missing = [&](const char* name) { errors[name].push_back({"validation.required", {}}); };
  const auto invalid = [&](const char* name) { errors[name].push_back({"validation.invalid", {}}); };
  SeriesRange r;
  r.period = ctx.query("period").value_or("");
  // A missing value records "required" and a malformed or out-of-range one records "invalid".
  // Either way `min` is returned so parsing can go on, and the collected errors are thrown before
  // that placeholder is ever used.
  const auto number = [&](const char* name, int min, int max) {
    try {
      const auto n = int_query(ctx, name, min, max);
      if (!n) missing(name);
      return static_cast<int>(n.value_or(min));
    } catch (const http::ApiError&) {
      invalid(name);
      return min;
    }
  };
  // Accepts a day or a date-time text, and returns 2000-01-01 as a placeholder when nothing usable
  // was parsed.
  const auto day = [&](const char* name) {
    const auto text = ctx.query(name).value_or("");
    const auto d = util::parse_day_or_date_time(text);
    if (text.empty()) {
      missing(name);
    } else if (!d || d->year < 1900 || d->year >= 3000) {
      invalid(name);
    }
    return d.value_or(util::Day{2000, 1, 1});
  };
  // A "year" period needs a year. A "month" period needs a year and a month, but only for weekly
  // series: a monthly series asked for "month" falls through to the final branch and its period is
  // refused.
  if (r.period == "year" || (r.period == "month" && weekly)) {
    r.year = number("year", 1900, 2999);
    if (r.period == "month") r.month = number("month", 1, 12);
  } else if (r.period == "custom") {
    r.start = day("startDate");
    r.end = day("endDate");
    // The order and length check runs only when both dates parsed. Example: 2020-01-01 to
    // 2030-01-05 is 3657 days and is accepted, while an end date before the start date is refused.
    if (errors.empty() && (r.end < r.start || days_between(r.start, r.end) > kMaxSeriesDays)) invalid("endDate");
  } else if (r.period.empty()) {
    missing("period");
  } else {
    invalid("period");
  }
  if (!errors.empty()) throw http::ApiError::invalid_fields(errors);
  return r;
}

Response series(db::Database& db, RequestContext& ctx, Who who, bool weeks) {
  const auto& caller = ctx.require_caller();
  const auto user_id = who(ctx);
  const auto academy_id = academy_of(ctx);
  const auto range = series_range(ctx, weeks);
  const auto s = weeks ? weekly(db, caller, academy_id, user_id, range) : monthly(db, caller, academy_id, user_id, range);
  return http::ok(series_json(s, weeks));
}

Response weekly_series(db::Database& db, RequestContext& ctx, Who who) { return series(db, ctx, who, true); }
Response monthly_series(db::Database& db, RequestContext& ctx, Who who) { return series(db, ctx, who, false); }

Response by_tag(db::Database& db, RequestContext& ctx, Who who) {
  const auto& caller = ctx.require_caller();
  const auto user_id = who(ctx);
  const auto academy_id = academy_of(ctx);
  // The period is only checked here. Its value is not used.
  period_of(ctx.query("period"), "period");
  // Classes carry no tags yet: the same checks, and nothing to count.
  require_figures_reader(db, caller, academy_id, user_id);
  // Once the reader checks pass, the reply is always an empty array.
  return http::ok(json::array());
}

Response top(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto period = period_of(ctx.query("period"), "period");
  const auto limit = http::positive_query(ctx, "limit", 10, 1000);
  RankingFilter f;
  if (const auto y = int_query(ctx, "birth_year_from", 1900, 2999)) f.birth_year_from = static_cast<int>(*y);
  if (const auto y = int_query(ctx, "birth_year_to", 1900, 2999)) f.birth_year_to = static_cast<int>(*y);
  if (const auto m = ctx.query("is_managed").value_or(""); !m.empty()) {
    // Four spellings are accepted, and only "true" or "1" set the filter to managed.
    if (m != "true" && m != "false" && m != "1" && m != "0") throw bad_param("is_managed");
    f.managed = m == "true" || m == "1";
  }
  if (const auto g = ctx.query("gender").value_or(""); !g.empty()) {
    if (g != "male" && g != "female" && g != "other") throw bad_param("gender");
    f.gender = g;
  }
  if (const auto b = ctx.query("belt_color").value_or(""); !b.empty()) {
    // Any belt text up to 50 characters is passed on as a filter.
    if (b.size() > 50) throw bad_param("belt_color");
    f.belt_color = b;
  }
  return http::ok(ranking_json(top_students(db, caller, academy_id, period, f, limit)));
}

Response counts(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto body = ctx.json_object();
  http::BodyReader in(body);
  const auto academy_id = in.id("academy_id");
  const auto ids = in.optional_ids("user_ids", kMaxCountedUsers);
  // The required error is added only when optional_ids has not already flagged the field, so
  // user_ids gets a single error.
  if (!ids && !in.failed("user_ids")) in.fail("user_ids", {"validation.required", {}});
  const auto period = in.optional_choice("period", {"week", "month", "year", "total"});
  in.finish();
  // With no period in the body, counts cover the total.
  return http::ok(counts_json(bulk_counts(db, caller, academy_id, *ids, period.value_or("total"))));
}

}  // namespace

void register_routes(http::Router& router, db::Database& db, const std::string& web_app_url,
                     live::Publisher& publisher) {
  // Adapts a handler taking (db, ctx) into a router callback. The database is captured by
  // reference, so it must outlive the router.
  const auto h = [&db](Response (*handler)(db::Database&, RequestContext&)) {
    return [&db, handler](RequestContext& ctx) { return handler(db, ctx); };
  };
  // web_app_url is copied into each closure, so the callbacks do not depend on the caller's string
  // staying alive.
  const auto with_url = [&db, web_app_url](Response (*handler)(db::Database&, const std::string&, RequestContext&)) {
    return [&db, web_app_url, handler](RequestContext& ctx) { return handler(db, web_app_url, ctx); };
  };
  const std::string one = "/api/classes/{classId}";
  router.post(one + "/students/{studentId}/attendance", h(mark_single));
  router.post(one + "/attendance/bulk", h(mark_bulk));
  router.get(one + "/attendance", h(class_attendance));
  router.post(one + "/attendance/qr-token", with_url(post_token));
  router.get(one + "/attendance/qr-token", with_url(get_token));
  router.del(one + "/attendance/qr-token/{tokenId}", h(delete_token));
  // The scan counter of the class's QR code, for those who may take its attendance.
  router.live(one + "/attendance/ws", [&db](RequestContext& ctx) {
    const auto class_id = ctx.id_param("classId");
    require_attendance_taker(db, ctx.require_caller(), class_id);
    return live::class_attendance_topic(class_id);
  });
  // This path carries no class id, because the class is found from the scanned token.
  router.post("/api/classes/attendance/validate",
              [&db, &publisher](RequestContext& ctx) { return validate_token(db, publisher, ctx); });
  for (const auto& [user, who] : {std::pair<std::string, Who>{"/api/users/me", me}, {"/api/users/{userId}", path_user}}) {
    const Who subject = who;  // a structured binding cannot be captured before clang 16
    // Binds the subject function so the same handlers serve both /me and /{userId}.
    const auto about = [&db, subject](Response (*handler)(db::Database&, RequestContext&, Who)) {
      return [&db, subject, handler](RequestContext& ctx) { return handler(db, ctx, subject); };
    };
    router.get(user + "/attendance", about(member_figures));
    router.get(user + "/attendance/timeseries/weekly", about(weekly_series));
    router.get(user + "/attendance/timeseries/monthly", about(monthly_series));
    router.get(user + "/attendance/by-tag", about(by_tag));
  }
  router.get("/api/academies/{academyId}/analytics/top-students", h(top));
  router.post("/api/users/attendance/bulk", h(counts));
}

}  // namespace matwise::attendance
