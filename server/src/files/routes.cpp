/*
 * Wires the two file endpoints to one FileStore. Each lambda holds the store by shared_ptr and the
 * database by reference.
 */
#include "files/routes.hpp"

#include <nlohmann/json.hpp>

#include "http/envelope.hpp"

namespace matwise::files {

void register_routes(http::Router& router, db::Database& db, std::shared_ptr<const FileStore> store) {
  router.put("/api/uploads/{key}", [&db, store](http::RequestContext& ctx) {
    const auto& key = ctx.param("key");
    store->receive(db, key, ctx.request());
    // Reached only when receive did not throw; the answer gives the address the stored bytes are
    // served at.
    return http::ok(nlohmann::json{{"url", file_url(key)}});
  });
  router.get("/api/files/{key}", [&db, store](http::RequestContext& ctx) {
    return store->serve(db, ctx.param("key"), ctx.request());
  });
}

}  // namespace matwise::files
