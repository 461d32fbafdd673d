/*
 * Exposes a member's graduations over HTTP: listing and creating under a sport's slug, changing
 * and deleting by graduation id. Each handler requires a caller and reads the path parameters. For
 * writes it also reads the body through read_input and finish, then hands everything to the
 * service, which checks access and runs the transaction. Results become JSON here: create answers
 * 201, and delete answers 204 with no body.
 */
#include "graduations/routes.hpp"

#include "graduations/json.hpp"
#include "graduations/service.hpp"
#include "http/envelope.hpp"

namespace matwise::graduations {
namespace {

nlohmann::json list_json(const std::vector<Graduation>& items) {
  auto out = nlohmann::json::array();
  for (const auto& g : items) out.push_back(to_json(g));
  return out;
}

http::Response get_graduations(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  // Listing is per sport: the slug picks which of the member's graduations come back.
  return http::ok(list_json(list(db, caller, ctx.id_param("userId"), ctx.param("sportSlug"))));
}

http::Response post_graduation(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto user_id = ctx.id_param("userId");
  http::BodyReader in(ctx);
  const auto input = read_input(in);
  // The body is read and finished before the service runs, so the service always receives a
  // complete Input.
  in.finish();
  return http::created(to_json(create(db, caller, user_id, ctx.param("sportSlug"), input)));
}

http::Response put_graduation(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto user_id = ctx.id_param("userId");
  const auto id = ctx.id_param("graduationId");
  http::BodyReader in(ctx);
  const auto input = read_input(in);
  in.finish();
  // The user id from the path goes along with the graduation id, and the service looks the
  // graduation up by both.
  return http::ok(to_json(update(db, caller, user_id, id, input)));
}

http::Response delete_graduation(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove(db, caller, ctx.id_param("userId"), ctx.id_param("graduationId"));
  return http::no_content();
}

}  // namespace

// The last segment is a sport's slug for reading and creating and a
// graduation's id for changing: the methods tell the two patterns apart.
void register_routes(http::Router& router, db::Database& db) {
  // The two patterns have the same shape and differ only in their parameter names, so each method
  // is bound to exactly one of them.
  constexpr const char* kBySport = "/api/users/{userId}/graduations/{sportSlug}";
  constexpr const char* kById = "/api/users/{userId}/graduations/{graduationId}";
  router.get(kBySport, [&db](http::RequestContext& ctx) { return get_graduations(db, ctx); });
  router.post(kBySport, [&db](http::RequestContext& ctx) { return post_graduation(db, ctx); });
  router.put(kById, [&db](http::RequestContext& ctx) { return put_graduation(db, ctx); });
  router.del(kById, [&db](http::RequestContext& ctx) { return delete_graduation(db, ctx); });
}

}  // namespace matwise::graduations
