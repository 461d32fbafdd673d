/*
 * Binds the rating endpoints under three path families (one material in one class, one material
 * across an academy, and a whole class) to handlers that share one shape. Each handler resolves
 * the caller, reads the path ids, calls one service function and serialises its result with the
 * ratings JSON writers. Access checks and database work live entirely in the service layer. The
 * two paged listings also read paging parameters and wrap their rows in a data/meta envelope.
 * register_routes adapts every handler to the router's context-only signature by binding the
 * shared database.
 */
#include "ratings/routes.hpp"

#include "http/envelope.hpp"
#include "http/paging.hpp"
#include "ratings/json.hpp"
#include "ratings/service.hpp"
#include "ratings/validation.hpp"

namespace matwise::ratings {
namespace {

using http::RequestContext;
using http::Response;
using nlohmann::json;

// Both paged listings hand these two page-size bounds to http::read_paging.
constexpr std::int64_t kPerPage = 20;
constexpr std::int64_t kMaxPerPage = 100;

// T must have a to_json overload in ratings/json.hpp; only ClassTally and UserTally reach here.
// meta.total is the service's count over every matching row, not the number of items on this page,
// so a client can compute the page count from it and per_page.
template <class T>
Response page_response(const Page<T>& page, const http::Paging& paging) {
  auto data = json::array();
  for (const auto& item : page.items) data.push_back(to_json(item));
  return http::json_response(
      200, {{"data", data}, {"meta", {{"total", page.total}, {"page", paging.page}, {"per_page", paging.per_page}}}});
}

// In a class: /api/classes/{classId}/materials/{materialId}/ratings…
Response post_rating(db::Database& db, RequestContext& ctx) {
  // The caller is resolved and both ids are read before the body is parsed and validated, so no
  // database work starts on a malformed submission. The answer is the caller's whole stored rating
  // after the write, including criteria this submission left out.
  const auto& caller = ctx.require_caller();
  const auto class_id = ctx.id_param("classId");
  const auto material_id = ctx.id_param("materialId");
  const auto submission = read_submission(ctx.json());
  return http::ok(own_json(rate(db, caller, class_id, material_id, submission)));
}

// Unlike posting, reading one's own rating needs no attendance or class link; a caller who has not
// rated gets an empty ratings list.
Response get_own(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(own_json(mine(db, caller, ctx.id_param("classId"), ctx.id_param("materialId"))));
}

// Runs the same breakdown as the list endpoint and keeps only its overall tally.
Response class_material_average(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(average_json(in_class(db, caller, ctx.id_param("classId"), ctx.id_param("materialId")).total));
}

Response class_material_list(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(list_json(in_class(db, caller, ctx.id_param("classId"), ctx.id_param("materialId"))));
}

// Over the academy: /api/academies/{academyId}/materials/{materialId}/ratings…
Breakdown academy_breakdown(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return in_academy(db, caller, ctx.id_param("academyId"), ctx.id_param("materialId"));
}

Response academy_average(db::Database& db, RequestContext& ctx) {
  return http::ok(average_json(academy_breakdown(db, ctx).total));
}

Response academy_list(db::Database& db, RequestContext& ctx) { return http::ok(list_json(academy_breakdown(db, ctx))); }

Response academy_overview(db::Database& db, RequestContext& ctx) {
  return http::ok(overview_json(academy_breakdown(db, ctx)));
}

// The path ids are read before paging, and the page and its total come from one service call.
Response material_classes(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto material_id = ctx.id_param("materialId");
  const auto paging = http::read_paging(ctx, kPerPage, kMaxPerPage);
  return page_response(classes_of(db, caller, academy_id, material_id, paging), paging);
}

Response material_users(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto academy_id = ctx.id_param("academyId");
  const auto material_id = ctx.id_param("materialId");
  const auto paging = http::read_paging(ctx, kPerPage, kMaxPerPage);
  return page_response(users_of(db, caller, academy_id, material_id, paging), paging);
}

// Not paged: every rating of the material in that class is returned at once.
Response material_class_students(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(class_scores_of(db, caller, ctx.id_param("academyId"), ctx.id_param("materialId"),
                                          ctx.id_param("classId"))));
}

Response material_user_classes(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(user_scores_of(db, caller, ctx.id_param("academyId"), ctx.id_param("materialId"),
                                         ctx.id_param("userId"))));
}

// A whole class: /api/classes/{classId}/…
Response class_ratings_average(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(average_json(class_average(db, caller, ctx.id_param("classId"))));
}

Response class_ratings_summary(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(class_summary(db, caller, ctx.id_param("classId"))));
}

// A student may pass his own id here; the service decides whether another student's id is allowed.
Response class_student_ratings(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(student_ratings(db, caller, ctx.id_param("classId"), ctx.id_param("studentId"))));
}

}  // namespace

// h captures db by reference in every bound handler, so the database object must outlive the
// router and every request it serves.
void register_routes(http::Router& router, db::Database& db) {
  const auto h = [&db](Response (*handler)(db::Database&, RequestContext&)) {
    return [&db, handler](RequestContext& ctx) { return handler(db, ctx); };
  };
  // POST writes the caller's rating and GET on the same path reads it back.
  const std::string one_class = "/api/classes/{classId}/materials/{materialId}/ratings";
  router.post(one_class, h(post_rating));
  router.get(one_class, h(get_own));
  router.get(one_class + "/average", h(class_material_average));
  router.get(one_class + "/list", h(class_material_list));

  const std::string over_academy = "/api/academies/{academyId}/materials/{materialId}/ratings";
  router.get(over_academy + "/average", h(academy_average));
  router.get(over_academy + "/list", h(academy_list));
  router.get(over_academy + "/overview", h(academy_overview));
  router.get(over_academy + "/classes", h(material_classes));
  // The class and user drill-downs nest under the academy paths, so the academy and material ids
  // are checked together with the class or user id.
  router.get(over_academy + "/classes/{classId}/students", h(material_class_students));
  router.get(over_academy + "/users", h(material_users));
  router.get(over_academy + "/users/{userId}/classes", h(material_user_classes));

  // These whole-class paths name no material and cover every rating given in the class.
  router.get("/api/classes/{classId}/ratings/average", h(class_ratings_average));
  router.get("/api/classes/{classId}/ratings/summary", h(class_ratings_summary));
  router.get("/api/classes/{classId}/students/{studentId}/ratings", h(class_student_ratings));
}

}  // namespace matwise::ratings
