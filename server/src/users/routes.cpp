/*
 * Binds the user endpoints to the router. Each handler reads the caller and its parameters from
 * the request context, reads any body, calls the users service and shapes the result as JSON or an
 * empty response. Handlers that delete or replace a photo receive the file store and remove the
 * released file only after the service's transaction has returned.
 */
#include "users/routes.hpp"

#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "http/paging.hpp"
#include "files/presign_http.hpp"
#include "users/condition.hpp"
#include "users/json.hpp"
#include "users/photo.hpp"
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
  // The body is finished as a whole before update_profile runs.
  in.finish();
  return http::ok(to_json(update_profile(db, caller, id, changes)));
}

http::Response get_user(db::Database& db, http::RequestContext& ctx) {
  const auto seen = get(db, ctx.require_caller(), ctx.id_param("id"));
  // with_contact comes from the caller's relation to the user; without it the contact and
  // condition fields go out as null.
  return http::ok(to_json(seen.account, seen.with_contact));
}

http::Response list_users(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto paging = http::read_paging(ctx, 20, 100);
  // A missing q becomes an empty search, which like_pattern turns into a pattern that matches
  // every live user.
  const auto page = list(db, caller, ctx.query("q").value_or(""), paging.page, paging.per_page);
  auto data = nlohmann::json::array();
  // Only administrators get past list, so each item uses the full form with contact fields.
  for (const auto& a : page.items) data.push_back(to_json(a));
  return http::json_response(
      200, {{"data", data}, {"meta", {{"total", page.total}, {"page", paging.page}, {"per_page", paging.per_page}}}});
}

http::Response delete_user(db::Database& db, const files::FileStore& files, http::RequestContext& ctx) {
  // remove answers the released photo key once its transaction has returned; the file is deleted
  // only then, and only when the user had a photo.
  if (const auto photo = remove(db, ctx.require_caller(), ctx.id_param("id"))) files.remove_file(*photo);
  return http::no_content();
}

http::Response delete_me(db::Database& db, const files::FileStore& files, http::RequestContext& ctx) {
  if (const auto photo = remove_own(db, ctx.require_caller())) files.remove_file(*photo);
  return http::no_content();
}

nlohmann::json condition_json(const Condition& c) {
  // Without a condition the whole answer is JSON null, not an object with null members.
  if (!c.condition) return nullptr;
  return {{"condition", *c.condition}, {"description", c.description ? nlohmann::json(*c.description) : nullptr}};
}

http::Response read_condition(db::Database& db, http::RequestContext& ctx) {
  return http::ok(condition_json(get_condition(db, ctx.require_caller(), ctx.id_param("userId"))));
}

http::Response write_condition(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto user_id = ctx.id_param("userId");
  http::BodyReader in(ctx);
  Condition value;
  value.condition =
      in.optional_choice("condition", {"healthy", "top_condition", "tired", "very_tired", "injured", "sick"});
  value.description = in.optional_text("description", {.max = kConditionDescriptionMax, .multiline = true});
  in.finish();
  return http::ok(condition_json(set_condition(db, caller, user_id, value)));
}

http::Response presign_photo(db::Database& db, const files::FileStore& files, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto type = files::requested_image_type(ctx);
  return http::ok(files::presigned_json(presign_own_photo(db, files, caller, type)));
}

http::Response save_photo(db::Database& db, const files::FileStore& files, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  http::BodyReader in(ctx);
  const auto upload_id = in.id("photoId");
  in.finish();
  return http::ok(to_json(save_own_photo(db, files, caller, upload_id)));
}

http::Response delete_photo(db::Database& db, const files::FileStore& files, http::RequestContext& ctx) {
  delete_own_photo(db, files, ctx.require_caller());
  return http::no_content();
}

}  // namespace

void register_routes(http::Router& router, db::Database& db, std::shared_ptr<const files::FileStore> files) {
  const auto plain = [&db](http::Response (*handler)(db::Database&, http::RequestContext&)) {
    return [&db, handler](http::RequestContext& ctx) { return handler(db, ctx); };
  };
  // Each handler lambda holds its own copy of the file store shared_ptr, which keeps the store
  // alive as long as the routes; db is captured by reference and must outlive the router.
  const auto stored = [&db, files](http::Response (*handler)(db::Database&, const files::FileStore&,
                                                             http::RequestContext&)) {
    return [&db, files, handler](http::RequestContext& ctx) { return handler(db, *files, ctx); };
  };
  router.get("/api/users/me", plain(get_me));
  router.del("/api/users/me", stored(delete_me));
  router.post("/api/users/me/photo/presign", stored(presign_photo));
  router.post("/api/users/me/photo", stored(save_photo));
  router.del("/api/users/me/photo", stored(delete_photo));
  router.get("/api/users", plain(list_users));
  router.get("/api/users/{id}", plain(get_user));
  router.del("/api/users/{id}", stored(delete_user));
  router.patch("/api/users/{id}", plain(patch_user));
  router.get("/api/users/{userId}/condition", plain(read_condition));
  router.put("/api/users/{userId}/condition", plain(write_condition));
}

}  // namespace matwise::users
