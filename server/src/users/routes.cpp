#include "users/routes.hpp"

#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "users/json.hpp"
#include "users/service.hpp"

namespace matwise::users {
namespace {

http::Response get_me(db::Database& db, http::RequestContext& ctx) {
  return http::ok(to_json(own_account(db, ctx.require_caller())));
}

http::Response patch_user(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  http::BodyReader in(ctx);
  const auto changes = read_profile(in, /*require_names=*/false);
  in.finish();
  return http::ok(to_json(update_profile(db, caller, id, changes)));
}

}  // namespace

void register_routes(http::Router& router, db::Database& db) {
  router.get("/api/users/me", [&db](http::RequestContext& ctx) { return get_me(db, ctx); });
  router.patch("/api/users/{id}", [&db](http::RequestContext& ctx) { return patch_user(db, ctx); });
}

}  // namespace matwise::users
