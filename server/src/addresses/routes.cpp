/*
 * Binds the five address endpoints to handlers that take the caller and the path ids from the
 * request, read a body where one is expected, and hand off to the service layer, which checks
 * roles inside its own transaction. Each handler wraps the result in an envelope: ok for reads and
 * updates, created for a new address, no content after a delete.
 */
#include "addresses/routes.hpp"

#include "addresses/json.hpp"
#include "addresses/service.hpp"
#include "http/envelope.hpp"

namespace matwise::addresses {
namespace {

http::Response list_addresses(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  // require_caller comes first in every handler, so the caller is settled before any path id or
  // body is read.
  return http::ok(to_json(list(db, caller, ctx.id_param("academyId"))));
}

http::Response get_address(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(get(db, caller, ctx.id_param("academyId"), ctx.id_param("id"))));
}

http::Response create_address(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  http::BodyReader in(ctx);
  const auto fields = read_address(in, /*creating=*/true);
  // finish is called before create, so the body is dealt with before the service touches the
  // database.
  in.finish();
  return http::created(to_json(create(db, caller, academy_id, fields)));
}

http::Response update_address(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto id = ctx.id_param("id");
  http::BodyReader in(ctx);
  // With creating false every member is optional, and only the members sent are changed; name and
  // place_id can't be blanked.
  const auto fields = read_address(in, /*creating=*/false);
  in.finish();
  return http::ok(to_json(update(db, caller, academy_id, id, fields)));
}

http::Response delete_address(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove(db, caller, ctx.id_param("academyId"), ctx.id_param("id"));
  return http::no_content();
}

}  // namespace

// Each handler captures db by reference, so the Database must outlive the router.
void register_routes(http::Router& router, db::Database& db) {
  // The placeholder names academyId and id must match the names the handlers pass to id_param.
  constexpr const char* kList = "/api/academies/{academyId}/addresses";
  constexpr const char* kOne = "/api/academies/{academyId}/addresses/{id}";
  router.get(kList, [&db](http::RequestContext& ctx) { return list_addresses(db, ctx); });
  router.post(kList, [&db](http::RequestContext& ctx) { return create_address(db, ctx); });
  router.get(kOne, [&db](http::RequestContext& ctx) { return get_address(db, ctx); });
  router.put(kOne, [&db](http::RequestContext& ctx) { return update_address(db, ctx); });
  router.del(kOne, [&db](http::RequestContext& ctx) { return delete_address(db, ctx); });
}

}  // namespace matwise::addresses
