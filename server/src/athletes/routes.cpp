/*
 * Binds the athlete endpoints under one user's path to the service calls. Each handler reads the
 * caller, the path ids and, for writes, the body, then wraps the result as JSON. The database is
 * captured by reference, so it must outlive the router. The zone is copied into each licence
 * handler. One loop registers the stats pair twice: once over every academy and once under an
 * academy id.
 */
#include "athletes/routes.hpp"

#include "athletes/json.hpp"
#include "athletes/service.hpp"
#include "http/body_reader.hpp"
#include "http/envelope.hpp"

namespace matwise::athletes {
namespace {

using http::RequestContext;
using http::Response;

Response get_sport_profiles(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  auto out = nlohmann::json::array();
  // Profiles come out in the store's order, by sport sort order then id, each named in the
  // requested language.
  for (const auto& p : list_sport_profiles(db, caller, ctx.id_param("userId"), ctx.lang())) out.push_back(to_json(p));
  return http::ok(out);
}

Response put_sport_profile(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto user_id = ctx.id_param("userId");
  http::BodyReader in(ctx);
  // save_sport_profile settles the caller's rights before it reads the body reader it is handed.
  return http::ok(to_json(save_sport_profile(db, caller, user_id, ctx.param("sportSlug"), in, ctx.lang())));
}

Response get_licences(db::Database& db, RequestContext& ctx, const std::string& zone) {
  const auto& caller = ctx.require_caller();
  auto out = nlohmann::json::array();
  for (const auto& l : list_licences(db, caller, ctx.id_param("userId"), zone)) out.push_back(to_json(l));
  return http::ok(out);
}

Response put_licence(db::Database& db, RequestContext& ctx, const std::string& zone) {
  const auto& caller = ctx.require_caller();
  const auto user_id = ctx.id_param("userId");
  http::BodyReader in(ctx);
  return http::ok(to_json(save_licence(db, caller, user_id, ctx.param("federationSlug"), in, zone)));
}

Response delete_licence_route(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  delete_licence(db, caller, ctx.id_param("userId"), ctx.param("federationSlug"));
  // Success answers with no content; a missing federation or licence surfaces from the service as
  // not found.
  return http::no_content();
}

std::optional<std::int64_t> academy_of(const RequestContext& ctx, bool scoped) {
  // Unscoped routes have no {academyId} segment, so the parameter is read only on the scoped ones.
  if (!scoped) return std::nullopt;
  return ctx.id_param("academyId");
}

}  // namespace

void register_routes(http::Router& router, db::Database& db, const std::string& zone) {
  const std::string user = "/api/users/{userId}";
  router.get(user + "/sport-profiles", [&db](RequestContext& ctx) { return get_sport_profiles(db, ctx); });
  router.put(user + "/sport-profiles/{sportSlug}", [&db](RequestContext& ctx) { return put_sport_profile(db, ctx); });
  router.get(user + "/federation-licenses", [&db, zone](RequestContext& ctx) { return get_licences(db, ctx, zone); });
  router.put(user + "/federation-licenses/{federationSlug}",
             [&db, zone](RequestContext& ctx) { return put_licence(db, ctx, zone); });
  router.del(user + "/federation-licenses/{federationSlug}",
             [&db](RequestContext& ctx) { return delete_licence_route(db, ctx); });
  // Each lambda captures scoped by value, so both copies of each route keep their own flag after
  // the loop ends.
  for (const bool scoped : {false, true}) {
    const auto stats = user + (scoped ? "/stats/academies/{academyId}" : "/stats");
    router.get(stats + "/materials", [&db, scoped](RequestContext& ctx) {
      const auto& caller = ctx.require_caller();
      const auto user_id = ctx.id_param("userId");
      return http::ok(to_json(technique_stats(db, caller, user_id, academy_of(ctx, scoped))));
    });
    router.get(stats + "/relevance-tags", [&db, scoped](RequestContext& ctx) {
      const auto& caller = ctx.require_caller();
      const auto user_id = ctx.id_param("userId");
      return http::ok(to_json(tag_stats(db, caller, user_id, academy_of(ctx, scoped))));
    });
  }
}

}  // namespace matwise::athletes
