#include "users/routes.hpp"

#include "http/envelope.hpp"
#include "http/error.hpp"
#include "users/store.hpp"

namespace matwise::users {

void register_routes(http::Router& router, db::Database& db) {
  router.get("/api/users/me", [&db](http::RequestContext& ctx) {
    const auto& caller = ctx.require_caller();
    auto user = db.transaction([&](db::Connection& c) { return find_by_id(c, caller.user_id); }, db::TxMode::read);
    if (!user) throw http::ApiError::unauthorized();
    return http::ok(to_json(*user));
  });

  // One's own profile; administrators any. Account fields (e-mail, role,
  // administrator flag, e-mail state, password) have their own procedures and
  // are ignored here whatever the body says.
  router.patch("/api/users/{id}", [&db](http::RequestContext& ctx) {
    const auto& caller = ctx.require_caller();
    const auto id = ctx.id_param("id");
    if (id != caller.user_id && !caller.is_admin) throw http::ApiError::forbidden();
    const auto body = ctx.json_object();
    Columns columns;
    http::FieldErrors errors;
    read_profile_fields(body, /*require_names=*/false, columns, errors);
    if (!errors.empty()) {
      throw http::ApiError(400, "validation_failed", {"errors.validation", {}}, std::move(errors));
    }
    auto user = db.transaction([&](db::Connection& c) {
      if (!find_by_id(c, id)) throw http::ApiError::not_found();
      update_profile(c, id, columns);
      return find_by_id(c, id);
    });
    return http::ok(to_json(*user));
  });
}

}  // namespace matwise::users
