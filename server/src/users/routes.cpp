#include "users/routes.hpp"

#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "http/paging.hpp"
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

http::Response get_user(db::Database& db, http::RequestContext& ctx) {
  const auto seen = get(db, ctx.require_caller(), ctx.id_param("id"));
  return http::ok(to_json(seen.account, seen.with_contact));
}

http::Response list_users(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto paging = http::read_paging(ctx, 20, 100);
  const auto page = list(db, caller, ctx.query("q").value_or(""), paging.page, paging.per_page);
  auto data = nlohmann::json::array();
  for (const auto& a : page.items) data.push_back(to_json(a));
  return http::json_response(
      200, {{"data", data}, {"meta", {{"total", page.total}, {"page", paging.page}, {"per_page", paging.per_page}}}});
}

http::Response delete_user(db::Database& db, http::RequestContext& ctx) {
  remove(db, ctx.require_caller(), ctx.id_param("id"));
  return http::no_content();
}

}  // namespace

void register_routes(http::Router& router, db::Database& db) {
  router.get("/api/users/me", [&db](http::RequestContext& ctx) { return get_me(db, ctx); });
  router.get("/api/users", [&db](http::RequestContext& ctx) { return list_users(db, ctx); });
  router.get("/api/users/{id}", [&db](http::RequestContext& ctx) { return get_user(db, ctx); });
  router.del("/api/users/{id}", [&db](http::RequestContext& ctx) { return delete_user(db, ctx); });
  router.patch("/api/users/{id}", [&db](http::RequestContext& ctx) { return patch_user(db, ctx); });
}

}  // namespace matwise::users
