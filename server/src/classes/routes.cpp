/*
 * Registers the HTTP routes for classes and turns requests into calls to the class service. Each
 * handler first requires an authenticated caller, then reads path ids, query parameters or a JSON
 * body through BodyReader, calls one service function, and answers with JSON, 201 or 204. Query
 * values are checked against fixed spellings and ranges, and a bad one is thrown as a field error.
 * read_changes and its helpers turn an update body into a Changes record, where an absent field
 * means no change and null clears an optional one. The service calls get the caller, so permission
 * checks happen there.
 */
#include "classes/routes.hpp"

#include <algorithm>

#include "classes/json.hpp"
#include "classes/service.hpp"
#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "http/error.hpp"
#include "http/paging.hpp"

namespace matwise::classes {
namespace {

using http::RequestContext;
using http::Response;
using nlohmann::json;

// Upper bound for per_page on every list route; each route picks its own default below it.
constexpr std::int64_t kMaxPerPage = 1000;
// Longest note text accepted, in characters.
constexpr std::size_t kMaxNote = 500;

// Builds a field error naming the parameter, which the callers throw to reject the request.
http::ApiError bad_param(const char* name) {
  return http::ApiError::invalid_fields({{name, {{"validation.invalid", {}}}}});
}

// "YYYY-MM-DD", or a date-time whose day part names the academy-local day
// (the lists send "2025-03-10T00:00:00.000Z" for the 10th).
std::optional<util::Day> day_param(const RequestContext& ctx, const char* name) {
  // A missing or empty parameter means no bound on that side.
  const auto text = ctx.query(name).value_or("");
  if (text.empty()) return std::nullopt;
  const auto day = util::parse_day_or_date_time(text);
  // A value that is present but unparsable rejects the request instead of being ignored.
  if (!day) throw bad_param(name);
  return day;
}

// Each end is read on its own, so a range may be open at either side.
DayRange days_of(const RequestContext& ctx) { return {day_param(ctx, "start_date"), day_param(ctx, "end_date")}; }

// meta echoes the page and per_page as read, with the total coming from the service.
Response page_response(const Page& page, const http::Paging& paging) {
  auto data = json::array();
  for (const auto& v : page.items) data.push_back(to_json(v));
  return http::json_response(
      200, {{"data", data}, {"meta", {{"total", page.total}, {"page", paging.page}, {"per_page", paging.per_page}}}});
}

Response academy_classes(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto days = days_of(ctx);
  const auto rated = ctx.query("rated_filter").value_or("");
  // Empty and "all" both mean every class; only "rated" narrows the list.
  if (!rated.empty() && rated != "all" && rated != "rated") throw bad_param("rated_filter");
  // Defaults to 100 per page, capped at kMaxPerPage.
  const auto paging = http::read_paging(ctx, 100, kMaxPerPage);
  return page_response(list_academy(db, caller, academy_id, days, paging, rated == "rated"), paging);
}

Response all_classes(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto paging = http::read_paging(ctx, 100, kMaxPerPage);
  return page_response(list_all(db, caller, paging), paging);
}

Response member_classes(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto user_id = ctx.id_param("userId");
  MemberFilter f;
  f.days = days_of(ctx);
  // "all" is treated like an absent status; any other value must be one of the known spellings.
  if (const auto status = ctx.query("status").value_or(""); !status.empty() && status != "all") {
    static const std::vector<std::string> known = {"booked", "trial",   "attended", "absent",
                                                   "late",   "excused", "canceled"};
    if (std::find(known.begin(), known.end(), status) == known.end()) throw bad_param("status");
    f.status = status;
  }
  if (const auto ex = ctx.query("exclude_booked").value_or(""); !ex.empty()) {
    // Accepts true/false and 1/0; anything else is rejected rather than read as false.
    if (ex != "true" && ex != "false" && ex != "1" && ex != "0") throw bad_param("exclude_booked");
    f.exclude_booked = ex == "true" || ex == "1";
  }
  // sport_id is read only when the parameter is present, so it stays unset otherwise.
  if (ctx.query("sport_id")) f.sport_id = http::positive_query(ctx, "sport_id", 0);
  // Member lists default to 20 per page.
  const auto paging = http::read_paging(ctx, 20, kMaxPerPage);
  return page_response(list_member(db, caller, academy_id, user_id, f, paging), paging);
}

Response get_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(get(db, caller, ctx.id_param("id"))));
}

// An id, or null to clear it.
util::Change<std::int64_t> id_change(http::BodyReader& in, const char* name) {
  // An absent field leaves the value unchanged; a present one is wrapped, and a null there clears
  // it.
  if (!in.has(name)) return std::nullopt;
  return std::optional<std::int64_t>(in.optional_id(name));
}

Response update_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  const auto body = ctx.json_object();
  http::BodyReader in(body);
  // in.finish() runs only after read_changes, so it sees every field read from the body.
  const auto changes = read_changes(body, in);
  in.finish();
  return http::ok(to_json(update(db, caller, id, changes)));
}

Response delete_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove(db, caller, ctx.id_param("id"));
  return http::no_content();
}

Response cancel_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  std::string reason;
  // The body is optional; without one the class is canceled with an empty reason.
  if (!ctx.json().is_null()) {
    http::BodyReader in(ctx);
    // The reason may span lines and is capped at 500 characters.
    reason = in.optional_text("reason", {.max = 500, .multiline = true}).value_or("");
    in.finish();
  }
  cancel(db, caller, id, reason);
  return http::no_content();
}

Response reactivate_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  reactivate(db, caller, ctx.id_param("id"));
  return http::no_content();
}

Response join_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  join(db, caller, ctx.id_param("id"));
  return http::no_content();
}

Response leave_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  leave(db, caller, ctx.id_param("id"));
  return http::no_content();
}

Response enroll(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  enroll_member(db, caller, ctx.id_param("academyId"), ctx.id_param("userId"), ctx.id_param("classId"));
  return http::no_content();
}

Response list_assistants(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto people = assistants(db, caller, ctx.id_param("id"));
  auto list = json::array();
  for (const auto& p : people) list.push_back(assistant_json(p));
  return http::ok({{"assistants", list}, {"total", people.size()}});
}

Response add_assistant(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  http::BodyReader in(ctx);
  const auto user_id = in.id("userId");
  in.finish();
  // A single id goes through the bulk path; the field name is passed so errors point at userId.
  add_assistants(db, caller, id, {user_id}, "userId");
  return http::no_content();
}

Response add_assistants_bulk(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  http::BodyReader in(ctx);
  const auto ids = in.optional_ids("userIds", 200);
  // A missing list is reported as required unless the field already failed, so it gets one error.
  if (!ids && !in.failed("userIds")) in.fail("userIds", {"validation.required", {}});
  in.finish();
  add_assistants(db, caller, id, *ids, "userIds");
  return http::no_content();
}

Response delete_assistant(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove_assistant(db, caller, ctx.id_param("id"), ctx.id_param("userId"));
  return http::no_content();
}

std::string read_note(RequestContext& ctx) {
  http::BodyReader in(ctx);
  // The note text is required, may span lines, and is capped at kMaxNote characters.
  auto text = in.text("notes", {.max = kMaxNote, .multiline = true});
  in.finish();
  return text;
}

Response put_own_note(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  // Saves the caller's own note; put_note below edits a note chosen by id.
  return http::ok(note_json(save_own_note(db, caller, id, read_note(ctx))));
}

Response put_note(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  const auto note_id = ctx.id_param("noteId");
  return http::ok(note_json(save_note(db, caller, id, note_id, read_note(ctx))));
}

Response delete_note(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove_note(db, caller, ctx.id_param("id"), ctx.id_param("noteId"));
  return http::no_content();
}

bool web_address(const std::string& url) {
  const auto after = [&](std::string_view scheme) {
    return url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0;
  };
  return (after("http://") || after("https://")) && url.find_first_of(" \t\r\n<>\"") == std::string::npos;
}

Response post_video(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  http::BodyReader in(ctx);
  const auto title = in.optional_text("title", {.max = 200}).value_or("");
  const auto url = in.text("url", {.max = 2000});
  // The URL shape is checked only when nothing has failed yet, so a field never collects a second
  // error.
  if (in.ok() && !web_address(url)) in.fail("url", {"validation.url", {}});
  in.finish();
  return http::created(video_json(add_video(db, caller, id, title, url)));
}

// A list of ids; the class's own material list may come back as its records
// ({id, title, …}), so an object's "id" counts as its id. Duplicates are dropped.
std::optional<std::vector<std::int64_t>> read_material_ids(const json& body, http::BodyReader& in, const char* name,
                                                           std::size_t max_count) {
  // Absent or null means no change; an empty array is a change to an empty list.
  if (!body.contains(name) || body[name].is_null()) return std::nullopt;
  const auto& list = body[name];
  std::vector<std::int64_t> out;
  bool ok = list.is_array() && list.size() <= max_count;
  for (std::size_t i = 0; ok && i < list.size(); ++i) {
    // Example: [3, {"id": 5, "title": "Armbar"}, 3] yields [3, 5].
    const auto& item = list[i].is_object() && list[i].contains("id") ? list[i]["id"] : list[i];
    // The first item that is not a positive integer stops the loop and fails the field.
    ok = item.is_number_integer() && item.get<std::int64_t>() > 0;
    if (ok && std::find(out.begin(), out.end(), item.get<std::int64_t>()) == out.end()) {
      out.push_back(item.get<std::int64_t>());
    }
  }
  if (!ok) in.fail(name, {"validation.invalid", {}});
  return out;
}

}  // namespace

std::optional<std::vector<std::string>> read_gear(const json& body, http::BodyReader& in) {
  if (!body.contains("required_materials") || body["required_materials"].is_null()) return std::nullopt;
  const auto& list = body["required_materials"];
  std::vector<std::string> out;
  // At most 50 items are accepted.
  bool ok = list.is_array() && list.size() <= 50;
  for (std::size_t i = 0; ok && i < list.size(); ++i) {
    // Each item is wrapped in a temporary reader so it gets the usual text rules; is_string below
    // also requires it to be a string rather than null.
    http::BodyReader item(json{{"item", list[i]}});
    const auto t = item.optional_text("item", {.max = 100});
    ok = item.ok() && list[i].is_string();
    if (t) out.push_back(*t);
  }
  if (!ok) in.fail("required_materials", {"validation.invalid", {}});
  return out;
}

Changes read_changes(const json& body, http::BodyReader& in) {
  Changes ch;
  const auto text = in.text_change("title", {.max = 200});
  // A null title or description is stored as empty text, not cleared.
  if (text) ch.title = text->value_or("");
  const auto description = in.text_change("description", {.max = 5000, .multiline = true});
  if (description) ch.description = description->value_or("");
  ch.professor_id = id_change(in, "professor_id");
  ch.address_id = id_change(in, "address_id");
  ch.sport_id = id_change(in, "sport_id");
  // A present capacity must lie between 1 and 10000; null clears the limit.
  if (in.has("max_capacity")) ch.max_capacity = std::optional<std::int64_t>(in.optional_integer("max_capacity", 1, 10000));
  // Duration, from 1 to 1440 minutes, can be set but not cleared.
  if (const auto d = in.optional_integer("duration_min", 1, 1440)) ch.duration_min = static_cast<int>(*d);
  ch.difficulty = in.choice_change("difficulty", {"all_levels", "beginner", "intermediate", "advanced"});
  ch.need_subscription = in.optional_boolean("need_subscription");
  ch.actual_date = in.optional_instant("actual_date");
  // A class is dated in this era; year 0 or 10000 would not even store on every engine.
  if (ch.actual_date && (*ch.actual_date < "1900" || *ch.actual_date >= "3000")) {
    // The check compares ISO text, so "2025-03-10T…" passes because it sorts between "1900" and
    // "3000".
    in.fail("actual_date", {"validation.date", {}});
  }
  // Status is taken only from normal, moved and canceled.
  ch.status = in.optional_choice("status", {"normal", "moved", "canceled"});
  ch.required_materials = read_gear(body, in);
  // Up to 200 material ids and 50 tag ids.
  ch.materials = read_material_ids(body, in, "materials", 200);
  ch.material_tag_ids = read_material_ids(body, in, "material_tag_ids", 50);
  return ch;
}

void register_routes(http::Router& router, db::Database& db) {
  // Adapts each handler to the router's one-argument form; db is held by reference, so it must
  // outlive the router.
  const auto h = [&db](Response (*handler)(db::Database&, RequestContext&)) {
    return [&db, handler](RequestContext& ctx) { return handler(db, ctx); };
  };
  // Shared prefix for the routes that act on one class.
  const std::string one = "/api/classes/{id}";
  router.get("/api/classes", h(all_classes));
  router.get("/api/academies/{academyId}/classes", h(academy_classes));
  router.get("/api/academies/{academyId}/users/{userId}/classes", h(member_classes));
  // Enrolls a named member in a class, unlike the join route, which acts on the caller.
  router.post("/api/academies/{academyId}/users/{userId}/classes/{classId}/join", h(enroll));
  router.get(one, h(get_class));
  router.put(one, h(update_class));
  router.del(one, h(delete_class));
  router.post(one + "/cancel", h(cancel_class));
  router.post(one + "/reactivate", h(reactivate_class));
  router.post(one + "/join", h(join_class));
  router.post(one + "/leave", h(leave_class));
  router.get(one + "/assistant-professors", h(list_assistants));
  router.post(one + "/assistant-professors", h(add_assistant));
  router.post(one + "/assistant-professors/bulk", h(add_assistants_bulk));
  router.del(one + "/assistant-professors/{userId}", h(delete_assistant));
  router.put(one + "/notes", h(put_own_note));
  router.put(one + "/notes/{noteId}", h(put_note));
  router.del(one + "/notes/{noteId}", h(delete_note));
  router.post(one + "/videos", h(post_video));
}

}  // namespace matwise::classes
