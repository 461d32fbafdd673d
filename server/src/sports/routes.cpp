#include "sports/routes.hpp"

#include "http/envelope.hpp"
#include "sports/json.hpp"
#include "sports/service.hpp"

namespace matwise::sports {
namespace {

// Reference data changes only with a release; anonymous answers (sign-up
// reads the sports before the account exists) may be kept for an hour. The
// language travels in the query, so each one is cached apart. Answers to
// signed-in calls still get no-store from the security headers.
template <class T>
http::Response cached_list(const std::vector<T>& items) {
  auto data = nlohmann::json::array();
  for (const auto& item : items) data.push_back(to_json(item));
  auto res = http::ok(data);
  res.set_header("Cache-Control", "public, max-age=3600");
  return res;
}

http::Response get_sports(db::Database& db, http::RequestContext& ctx) {
  return cached_list(sports(db, ctx.lang()));
}

http::Response get_grades(db::Database& db, http::RequestContext& ctx) {
  return cached_list(grades(db, ctx.param("slug"), ctx.lang()));
}

http::Response get_federations(db::Database& db, http::RequestContext&) { return cached_list(federations(db)); }

}  // namespace

void register_routes(http::Router& router, db::Database& db) {
  router.get("/api/sports", [&db](http::RequestContext& ctx) { return get_sports(db, ctx); });
  router.get("/api/sports/{slug}/grades", [&db](http::RequestContext& ctx) { return get_grades(db, ctx); });
  router.get("/api/federations", [&db](http::RequestContext& ctx) { return get_federations(db, ctx); });
}

}  // namespace matwise::sports
