/*
 * Turns HTTP requests on /api/academies into calls of the academy service and the pictures code.
 * Each handler first asks for the signed-in caller, then reads the path id and the JSON body
 * through BodyReader. It calls finish() before any service call and answers with the JSON of the
 * result. register_routes binds these handlers; it captures the Database by reference, so it must
 * outlive the router, and holds the file store through a shared pointer kept alive by the
 * handlers.
 */
#include "academies/routes.hpp"

#include <charconv>

#include "academies/json.hpp"
#include "academies/pictures.hpp"
#include "academies/service.hpp"
#include "files/presign_http.hpp"
#include "http/body_reader.hpp"
#include "http/envelope.hpp"

namespace matwise::academies {
namespace {

// A positive page number or size from the query string; anything else is the default.
std::int64_t query_number(const http::RequestContext& ctx, std::string_view name, std::int64_t fallback) {
  const auto text = ctx.query(name);
  if (!text) return fallback;
  std::int64_t n = 0;
  // Examples: page=3 gives 3; page=0, page=-2, page=3x and a number too large for 64 bits all give
  // the fallback, since from_chars must consume the whole text without error and the result must
  // be positive.
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
  return ec == std::errc() && end == text->data() + text->size() && n > 0 ? n : fallback;
}

http::Response list_academies(db::Database& db, http::RequestContext& ctx) {
  // list clamps these values for administrators, so a per_page of 500 comes back as 100 in meta.
  const auto& caller = ctx.require_caller();
  const auto result = list(db, caller, query_number(ctx, "page", 1), query_number(ctx, "per_page", kDefaultPerPage),
                           ctx.lang());
  // Lists for non-administrators are unpaged and answer with the items alone; paged ones wrap them
  // in data with a meta of the page, size and total that list settled on.
  if (!result.paged) return http::ok(to_json(result.items));
  return http::json_response(200, {{"data", to_json(result.items)},
                                   {"meta",
                                    {{"page", result.page},
                                     {"per_page", result.per_page},
                                     {"total", result.total}}}});
}

http::Response get_academy(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(get(db, caller, ctx.id_param("id"), ctx.lang())));
}

http::Response create_academy(db::Database& db, const std::string& time_zone, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  http::BodyReader in(ctx);
  const auto fields = read_academy(in, /*creating=*/true);
  // The body is read and finished before the service call, so any error the reader raises comes
  // before database work.
  in.finish();
  return http::created(to_json(create(db, caller, fields, time_zone, ctx.lang())));
}

http::Response create_draft_academy(db::Database& db, const std::string& time_zone, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  http::BodyReader in(ctx);
  const auto draft = read_draft(in);
  in.finish();
  return http::created(to_json(create_draft(db, caller, draft, time_zone, ctx.lang())));
}

http::Response join_academy(db::Database& db, std::string_view throttle_key, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  http::BodyReader in(ctx);
  // The code is taken with bounds of 4 and 32; the store normalizes it before looking it up.
  const auto code = in.text("code", {.max = 32, .min = 4});
  in.finish();
  // Counted like the sign-in lockouts: per caller and per client address.
  const auto& address = ctx.request().remote_address;
  // An empty remote address is counted under the one key "unknown", which every such request
  // shares.
  join(db, throttle_key, caller, code, address.empty() ? "unknown" : address);
  return http::ok(nlohmann::json{{"joined", true}});
}

http::Response update_academy(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  http::BodyReader in(ctx);
  const auto changes = read_academy(in, /*creating=*/false);
  in.finish();
  return http::ok(to_json(update(db, caller, id, changes, ctx.lang())));
}

http::Response delete_academy(db::Database& db, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  remove(db, caller, ctx.id_param("id"));
  return http::no_content();
}

http::Response presign(db::Database& db, const files::FileStore& files, Picture picture, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  // The content type comes from requested_image_type and becomes the upload's recorded content
  // type.
  const auto type = files::requested_image_type(ctx);
  return http::ok(files::presigned_json(presign_picture(db, files, caller, id, picture, type)));
}

http::Response save(db::Database& db, const files::FileStore& files, Picture picture, http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto id = ctx.id_param("id");
  http::BodyReader in(ctx);
  // photoId names the upload that presign returned; the academy comes from the path only.
  const auto upload_id = in.id("photoId");
  in.optional_integer("academyId");  // the path names the academy; this copy is not read
  in.finish();
  return http::ok(to_json(save_picture(db, files, caller, id, picture, upload_id, ctx.lang())));
}

http::Response remove_picture(db::Database& db, const files::FileStore& files, Picture picture,
                              http::RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  return http::ok(to_json(delete_picture(db, files, caller, ctx.id_param("id"), picture, ctx.lang())));
}

}  // namespace

void register_routes(http::Router& router, db::Database& db, std::string default_time_zone,
                     std::string throttle_key, std::shared_ptr<const files::FileStore> files) {
  // photo maps to the logo and cover to the cover; each gets a presign POST, a save POST and a
  // DELETE under /api/academies/{id}/ followed by its name.
  for (const auto& [name, picture] : {std::pair{"photo", Picture::logo}, std::pair{"cover", Picture::cover}}) {
    const auto base = std::string("/api/academies/{id}/") + name;
    // Copied out of the structured binding so each lambda captures its own Picture by value.
    const auto p = picture;
    router.post(base + "/presign", [&db, files, p](http::RequestContext& ctx) { return presign(db, *files, p, ctx); });
    router.post(base, [&db, files, p](http::RequestContext& ctx) { return save(db, *files, p, ctx); });
    router.del(base, [&db, files, p](http::RequestContext& ctx) { return remove_picture(db, *files, p, ctx); });
  }
  router.get("/api/academies", [&db](http::RequestContext& ctx) { return list_academies(db, ctx); });
  // The default time zone is captured by copy, so the handlers keep it after register_routes
  // returns.
  router.post("/api/academies", [&db, default_time_zone](http::RequestContext& ctx) {
    return create_academy(db, default_time_zone, ctx);
  });
  router.post("/api/academies/draft", [&db, default_time_zone](http::RequestContext& ctx) {
    return create_draft_academy(db, default_time_zone, ctx);
  });
  router.post("/api/academies/join", [&db, throttle_key](http::RequestContext& ctx) {
    return join_academy(db, throttle_key, ctx);
  });
  router.get("/api/academies/{id}", [&db](http::RequestContext& ctx) { return get_academy(db, ctx); });
  router.put("/api/academies/{id}", [&db](http::RequestContext& ctx) { return update_academy(db, ctx); });
  router.del("/api/academies/{id}", [&db](http::RequestContext& ctx) { return delete_academy(db, ctx); });
}

}  // namespace matwise::academies
