/*
 * Serves the caller's task list and the dismissal of one task. Each handler first requires a
 * signed-in caller, passes the work to the task service and only shapes the response.
 */
#include "tasks/routes.hpp"

#include "http/envelope.hpp"
#include "http/error.hpp"
#include "http/paging.hpp"
#include "tasks/service.hpp"

namespace matwise::tasks {
namespace {

using http::RequestContext;
using http::Response;
using nlohmann::json;

// On the wire the type goes out as task_type.
json task_json(const Task& t) {
  return {{"id", t.id},
          {"task_type", t.type},
          {"title", t.title},
          {"description", t.description},
          {"metadata", t.metadata},
          {"deeplink", t.deeplink}};
}

Response list(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = http::required_id_query(ctx, "academy_id");
  const auto tasks = tasks_of(db, caller, academy_id, ctx.lang());
  auto items = json::array();
  for (const auto& t : tasks) items.push_back(task_json(t));
  // count is the length of the tasks array.
  return http::ok({{"tasks", items}, {"count", tasks.size()}});
}

Response dismiss_one(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  // The id path segment is the whole task key, passed on unparsed; the service answers not_found
  // for a malformed key.
  dismiss(db, caller, ctx.param("id"));
  return http::no_content();
}

}  // namespace

void register_routes(http::Router& router, db::Database& db) {
  router.get("/api/users/me/tasks", [&db](RequestContext& ctx) { return list(db, ctx); });
  router.post("/api/users/me/tasks/{id}/dismiss", [&db](RequestContext& ctx) { return dismiss_one(db, ctx); });
}

}  // namespace matwise::tasks
