/*
 * Handles the HTTP side of recurrence rules. The read_ functions check request bodies with
 * BodyReader, gathering field failures until finish raises them together. The handlers take the
 * caller and path ids from the context, pass them to the recurrence service, and turn the result
 * into JSON with the rule and class serialisers. register_routes binds each handler to its path
 * and HTTP method.
 */
#include "recurrence/routes.hpp"

#include "classes/json.hpp"
#include "classes/routes.hpp"
#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "http/error.hpp"
#include "recurrence/json.hpp"
#include "recurrence/service.hpp"

namespace matwise::recurrence {
namespace {

using http::RequestContext;
using http::Response;
using nlohmann::json;

// count is limited to 1..100 on input, which is well below the kMaxCount cut that expansion
// applies.
constexpr std::int64_t kMaxCountOfRule = 100;  // the editor's bound

// Returns nullptr for a member that is missing and for one that is JSON null, so a null counts as
// absent.
const json* member(const json& body, const char* name) {
  const auto it = body.find(name);
  return it == body.end() || it->is_null() ? nullptr : &*it;
}

// An instant of this era: year 0 or 10000 would not even store on every engine.
std::optional<std::string> era_instant(http::BodyReader& in, const char* name) {
  auto at = in.optional_instant(name);
  // The bounds compare the instant text character by character. Text beginning "1899" sorts below
  // "1900" and is refused, as is text beginning "3000" or later.
  if (at && (*at < "1900" || *at >= "3000")) {
    in.fail(name, {"validation.date", {}});
    return std::nullopt;
  }
  return at;
}

RuleInput read_rule(const json& body) {
  http::BodyReader in(body);
  RuleInput r;
  r.title = in.optional_text("title", {.max = 200}).value_or("");
  r.description = in.optional_text("description", {.max = 5000, .multiline = true}).value_or("");
  // A missing frequency is reported as required. A non-string, or a word frequency_from does not
  // know, is reported as invalid.
  if (const auto* f = member(body, "frequency")) {
    const auto freq = f->is_string() ? frequency_from(f->get<std::string>()) : std::nullopt;
    if (freq) r.frequency = *freq;
    else in.fail("frequency", {"validation.invalid", {}});
  } else {
    in.fail("frequency", {"validation.required", {}});
  }
  r.interval = static_cast<int>(in.optional_integer("interval", 1, 1000).value_or(1));
  const auto start = era_instant(in, "start_date");
  // start_date is required unless era_instant has already reported it, so a bad date gets one
  // error and not two.
  if (start) r.start_date = *start;
  else if (!in.failed("start_date")) in.fail("start_date", {"validation.required", {}});
  // Only weekly rules read by_day, and for them a non-empty list is required. A missing list is
  // reported as required; an unreadable or empty one as invalid.
  if (r.frequency == Frequency::weekly) {
    const auto* days = member(body, "by_day");
    const auto read = days ? read_by_day(*days) : std::nullopt;
    if (read && !read->empty()) r.by_day = *read;
    else in.fail("by_day", {days ? "validation.invalid" : "validation.required", {}});
  }
  // duration_min must be between 1 and 1440 minutes, a full day, and defaults to 60 when absent.
  r.duration_min = static_cast<int>(in.optional_integer("duration_min", 1, 1440).value_or(60));
  if (const auto* until = member(body, "until")) {
    const auto text = until->is_string() ? until->get<std::string>() : std::string();
    // Text exactly ten characters long is taken as a day. Anything else must parse as an instant
    // within the era bounds. When neither gives a value, the error is a date error.
    if (text.size() == 10) r.until_day = util::parse_day(text);
    else if (auto at = util::parse_instant(text); at && *at >= "1900" && *at < "3000") r.until_instant = at;
    if (!r.until_day && !r.until_instant) in.fail("until", {"validation.date", {}});
  }
  r.count = in.optional_integer("count", 1, kMaxCountOfRule);
  // count and until are exclusive: sending both fails count.
  if (r.count && (r.until_day || r.until_instant)) in.fail("count", {"validation.invalid", {}});
  r.max_capacity = in.optional_integer("max_capacity", 1, 10000);
  r.professor_id = in.optional_id("professor_id");
  r.address_id = in.optional_id("address_id");
  r.sport_id = in.optional_id("sport_id");
  r.assistant_ids = in.optional_ids("assistant_ids", 200).value_or(std::vector<std::int64_t>{});
  r.required_materials = classes::read_gear(body, in).value_or(std::vector<std::string>{});
  r.difficulty = in.optional_choice("difficulty", {"all_levels", "beginner", "intermediate", "advanced"});
  r.need_subscription = in.optional_boolean("need_subscription").value_or(false);
  // Every check above runs before finish, so one answer can report several fields at once.
  in.finish();
  return r;
}

// The session's day, as an instant or as a day ("YYYY-MM-DD", noon UTC).
std::optional<std::string> read_class_date(http::BodyReader& in, const json& body) {
  const auto* v = member(body, "class_date");
  // A ten-character value is read as a day and turned into noon UTC on that day. Noon falls on the
  // same calendar day in every zone within twelve hours of UTC.
  if (v && v->is_string() && v->get<std::string>().size() == 10) {
    if (const auto day = util::parse_day(v->get<std::string>())) return util::parse_instant(day->iso() + "T12:00:00Z");
    in.fail("class_date", {"validation.date", {}});
    return std::nullopt;
  }
  // Longer text goes through the same era check as start_date.
  return era_instant(in, "class_date");
}

Response list_rules(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  auto out = json::array();
  for (const auto& v : list(db, caller, ctx.id_param("academyId"), ctx.lang())) out.push_back(to_json(v));
  return http::ok(out);
}

Response create_rule(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  // The body is read and checked before create runs, so a malformed body never reaches the
  // database.
  const auto input = read_rule(ctx.json_object());
  return http::created(to_json(create(db, caller, academy_id, input, ctx.lang())));
}

Response update_rule(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto rule_id = ctx.id_param("ruleId");
  const auto input = read_rule(ctx.json_object());
  return http::ok(to_json(update(db, caller, academy_id, rule_id, input, ctx.lang())));
}

Response delete_rule(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove(db, caller, ctx.id_param("academyId"), ctx.id_param("ruleId"));
  return http::no_content();
}

Response rule_classes(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  auto out = json::array();
  for (const auto& v : stored_classes(db, caller, ctx.id_param("academyId"), ctx.id_param("ruleId"))) {
    out.push_back(classes::to_json(v));
  }
  return http::ok(out);
}

Response open_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto rule_id = ctx.id_param("ruleId");
  const auto body = ctx.json_object();
  http::BodyReader in(body);
  const auto date = read_class_date(in, body);
  // class_date is required here, but only reported as missing if read_class_date did not already
  // report it.
  if (!date && !in.failed("class_date")) in.fail("class_date", {"validation.required", {}});
  in.finish();
  return http::ok(classes::to_json(open(db, caller, academy_id, rule_id, *date)));
}

Response join_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto rule_id = ctx.id_param("ruleId");
  const auto raw = ctx.json();
  // An empty or null body is read as an empty object, so joining without a date is allowed.
  const auto body = raw.is_null() ? json::object() : ctx.json_object();
  http::BodyReader in(body);
  const auto date = read_class_date(in, body);
  // The rule the client means, repeated from the path: it must be this one.
  if (const auto named = in.optional_id("recurrence_id"); named && *named != rule_id) {
    in.fail("recurrence_id", {"validation.invalid", {}});
  }
  in.finish();
  // With no date, join picks the rule's next session itself.
  join(db, caller, academy_id, rule_id, date);
  return http::no_content();
}

Response update_rule_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto rule_id = ctx.id_param("ruleId");
  const auto class_id = ctx.id_param("classId");
  const auto body = ctx.json_object();
  http::BodyReader in(body);
  const auto changes = classes::read_changes(body, in);
  in.finish();
  return http::ok(classes::to_json(update_class(db, caller, academy_id, rule_id, class_id, changes)));
}

Response cancel_rule_class(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto rule_id = ctx.id_param("ruleId");
  const auto class_id = ctx.id_param("classId");
  std::string reason;
  // The body is optional: without one, the reason stays empty.
  if (!ctx.json().is_null()) {
    http::BodyReader in(ctx);
    reason = in.optional_text("reason", {.max = 500, .multiline = true}).value_or("");
    in.finish();
  }
  cancel_class(db, caller, academy_id, rule_id, class_id, reason);
  return http::no_content();
}

Response list_auto_enrolled(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  auto out = json::array();
  for (const auto& e : auto_enrolled(db, caller, academy_id, ctx.id_param("ruleId"))) {
    out.push_back(enrolled_json(e, academy_id));
  }
  return http::ok(out);
}

Response post_auto_enrolled(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto rule_id = ctx.id_param("ruleId");
  http::BodyReader in(ctx);
  const auto ids = in.optional_ids("UserIDs", 1000);
  // Sending no UserIDs, or an empty list, is reported as required unless the ids were already
  // rejected.
  if ((!ids || ids->empty()) && !in.failed("UserIDs")) in.fail("UserIDs", {"validation.required", {}});
  in.finish();
  add_auto_enrolled(db, caller, academy_id, rule_id, *ids);
  return http::no_content();
}

Response delete_auto_enrolled(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove_auto_enrolled(db, caller, ctx.id_param("academyId"), ctx.id_param("ruleId"), ctx.id_param("userId"));
  return http::no_content();
}

}  // namespace

void register_routes(http::Router& router, db::Database& db) {
  // Wraps each handler in a closure holding db by reference, so db must outlive the router.
  const auto h = [&db](Response (*handler)(db::Database&, RequestContext&)) {
    return [&db, handler](RequestContext& ctx) { return handler(db, ctx); };
  };
  const std::string rules = "/api/academies/{academyId}/recurrence-rules";
  const std::string one = rules + "/{ruleId}";
  router.get(rules, h(list_rules));
  router.post(rules, h(create_rule));
  router.put(one, h(update_rule));
  router.del(one, h(delete_rule));
  router.get(one + "/classes", h(rule_classes));
  // PUT on the collection does not replace anything: it opens, and stores, the session on
  // class_date.
  router.put(one + "/classes", h(open_class));
  router.post(one + "/classes/join", h(join_class));
  router.put(one + "/classes/{classId}", h(update_rule_class));
  router.del(one + "/classes/{classId}", h(cancel_rule_class));
  router.get(one + "/auto-enroll-students", h(list_auto_enrolled));
  router.post(one + "/auto-enroll-students", h(post_auto_enrolled));
  router.del(one + "/auto-enroll-students/{userId}", h(delete_auto_enrolled));
}

}  // namespace matwise::recurrence
