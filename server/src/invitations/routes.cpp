/*
 * Maps the invitation endpoints onto the functions in service.hpp. Each handler resolves the
 * signed-in caller first, reads the path ids, the query or the body, then calls one service
 * function and wraps its result as JSON. Routes scoped to an academy sit under kBase. Accepting
 * has a path of its own with no academy id, since the service finds the invitation by its token
 * alone. Body handlers read every field before in.finish(), so the body's verdict is settled
 * before the service runs.
 */
#include "invitations/routes.hpp"

#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "invitations/json.hpp"
#include "invitations/service.hpp"

namespace matwise::invitations {
namespace {

constexpr const char* kBase = "/api/academies/{academyId}/invitations";

http::Response create_invitation(db::Database& db, const std::string& web_app_url, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  http::BodyReader in(ctx);
  const auto request = read_request(in);
  // Called before create, so nothing is written or mailed for a body whose fields were rejected.
  in.finish();
  return http::created(to_json(create(db, caller, academy_id, request, web_app_url)));
}

http::Response list_invitations(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  auto status = ctx.query("status");
  // An empty ?status= counts as no filter, so it lists the same rows as leaving the parameter out.
  if (status && status->empty()) status.reset();
  // Only the four stored statuses pass, and anything else is a 400 before the database is touched.
  // "expired" filters on the stored status, which the service's list refreshes with expire_stale
  // first.
  if (status && *status != "pending" && *status != "accepted" && *status != "revoked" && *status != "expired") {
    throw http::ApiError::bad_request("invalid_status");
  }
  return http::ok(to_json(list(db, caller, academy_id, status)));
}

http::Response get_invitation(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(get(db, caller, ctx.id_param("academyId"), ctx.id_param("id"))));
}

http::Response update_invitation(db::Database& db, const std::string& web_app_url, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto id = ctx.id_param("id");
  http::BodyReader in(ctx);
  const auto changes = read_changes(in);
  in.finish();
  return http::ok(to_json(update(db, caller, academy_id, id, changes, web_app_url)));
}

http::Response delete_invitation(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove(db, caller, ctx.id_param("academyId"), ctx.id_param("id"));
  return http::no_content();
}

// Any signed-in caller may reach this. The service checks that their e-mail matches the invited
// one, not their role in the academy.
http::Response accept_invitation(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  http::BodyReader in(ctx);
  const auto token = in.text("token", {.max = 128});
  in.finish();
  return http::ok(to_json(accept(db, caller, token)));
}

}  // namespace

// web_app_url is taken by value and copied into each lambda that mails, so the handlers keep it
// after the caller's string is gone. db is captured by reference and must outlive the router.
void register_routes(http::Router& router, db::Database& db, std::string web_app_url) {
  const std::string base = kBase;
  router.post(base, [&db, web_app_url](http::RequestContext& ctx) { return create_invitation(db, web_app_url, ctx); });
  router.get(base, [&db](http::RequestContext& ctx) { return list_invitations(db, ctx); });
  router.get(base + "/{id}", [&db](http::RequestContext& ctx) { return get_invitation(db, ctx); });
  router.put(base + "/{id}",
             [&db, web_app_url](http::RequestContext& ctx) { return update_invitation(db, web_app_url, ctx); });
  router.del(base + "/{id}", [&db](http::RequestContext& ctx) { return delete_invitation(db, ctx); });
  router.post("/api/invitations/accept", [&db](http::RequestContext& ctx) { return accept_invitation(db, ctx); });
}

}  // namespace matwise::invitations
