#include "service_config/routes.hpp"

#include "http/envelope.hpp"
#include "service_config/store.hpp"

namespace matwise::service_config {

void register_routes(http::Router& router, db::Database& db) {
  router.get("/api/config", [&db](http::RequestContext&) {
    auto lease = db.acquire();
    auto res = http::ok(to_json(read(*lease)));
    // The client throttles its own checks; a cached copy would hide maintenance.
    res.set_header("Cache-Control", "no-store");
    return res;
  });
}

}  // namespace matwise::service_config
