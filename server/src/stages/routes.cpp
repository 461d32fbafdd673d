/*
 * Binds the /api/stages endpoints to the workshop service. Each handler first requires a signed-in
 * caller, then reads path, query or body, calls one service function and wraps its result in a
 * JSON response. The body is read in full and finished before the service runs, so a malformed
 * body fails before any transaction starts. register_routes adapts each handler to the router's
 * callback form, capturing the database.
 */
#include "stages/routes.hpp"

#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "http/error.hpp"
#include "i18n/messages.hpp"
#include "stages/json.hpp"
#include "stages/service.hpp"
#include "stages/validation.hpp"
#include "util/dates.hpp"

namespace matwise::stages {
namespace {

using http::RequestContext;
using http::Response;

// Upper bound handed to the body reader for the free text of a hosting request.
constexpr std::size_t kMaxMessage = 2000;

// An absent or empty parameter puts no bound on that side; text that does not parse is a field
// error keyed by the parameter's name.
std::optional<std::string> instant_param(const RequestContext& ctx, const char* name) {
  const auto text = ctx.query(name).value_or("");
  if (text.empty()) return std::nullopt;
  auto instant = util::parse_instant(text);
  if (!instant) throw http::ApiError::invalid_fields({{name, {{"validation.date", {}}}}});
  return instant;
}

StageInput read_input(RequestContext& ctx) {
  http::BodyReader in(ctx);
  auto input = read_stage(in);
  in.finish();
  return input;
}

Response list_stages(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  // Either bound may be missing; with both missing, no date filter applies.
  const Period period{instant_param(ctx, "from"), instant_param(ctx, "to")};
  return http::ok(to_json(list(db, caller, period)));
}

Response get_stage(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(get(db, caller, ctx.id_param("id"))));
}

Response propose(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  // false: the caller proposes a workshop rather than adding a confirmed one.
  return http::created(to_json(create(db, caller, read_input(ctx), false)));
}

Response add_confirmed(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  // Refused before the body is read: only administrators confirm workshops.
  if (!caller.is_admin) throw http::ApiError::forbidden();
  return http::created(to_json(create(db, caller, read_input(ctx), true)));
}

Response update_stage(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  // The path id is parsed before the body, so a bad id fails before the body is read.
  return http::ok(to_json(update(db, caller, id, read_input(ctx))));
}

Response delete_stage(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove(db, caller, ctx.id_param("id"));
  return http::no_content();
}

Response request_stage(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  http::BodyReader in(ctx);
  const auto academy_id = in.id("academyId");
  // The message is optional and may span several lines.
  auto message = in.optional_text("message", {.max = kMaxMessage, .multiline = true});
  in.finish();
  // Without a message the stored request gets a standard text in the caller's language.
  if (!message) message = i18n::text(ctx.lang(), "messages.stage_host_request");
  return http::ok(to_json(request_hosting(db, caller, id, academy_id, *message)));
}

Response validate_stage(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(validate(db, caller, ctx.id_param("id"))));
}

}  // namespace

void register_routes(http::Router& router, db::Database& db) {
  // h wraps a plain handler into a request callback; it captures db by reference, so the database
  // must outlive the router.
  const auto h = [&db](Response (*handler)(db::Database&, RequestContext&)) {
    return [&db, handler](RequestContext& ctx) { return handler(db, ctx); };
  };
  const std::string one = "/api/stages/{id}";
  router.get("/api/stages", h(list_stages));
  router.post("/api/stages", h(propose));
  // A fixed path segment, separate from the {id} routes, which take no POST of their own.
  router.post("/api/stages/confirmed", h(add_confirmed));
  router.get(one, h(get_stage));
  router.put(one, h(update_stage));
  router.del(one, h(delete_stage));
  router.post(one + "/request", h(request_stage));
  router.post(one + "/validate", h(validate_stage));
}

}  // namespace matwise::stages
