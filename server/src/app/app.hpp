#pragma once

#include <functional>
#include <memory>
#include <string>

#include "auth/context.hpp"
#include "config/settings.hpp"
#include "db/database.hpp"
#include "http/dispatcher.hpp"
#include "http/router.hpp"
#include "live/publisher.hpp"

namespace matwise::app {

// Sends the log to standard output through a background thread, so a slow
// terminal never holds up a request.
void setup_logging(const std::string& level);

// Opens the configured database (creating the data directory) and applies
// the pending migrations.
std::unique_ptr<db::Database> open_database(const config::Settings& settings);

// Every domain's routes; a new domain adds its register_routes call here.
void register_routes(http::Router& router, db::Database& db, const std::shared_ptr<const auth::Context>& auth,
                     const config::Settings& settings, live::Publisher& live);

using RouteHook = std::function<void(http::Router&)>;

// Without a resolver, bearer tokens are checked as access tokens of this
// service; without a context, one is made from the settings. The dispatcher
// holds the live channels' hub; on PostgreSQL the hub relays its events to
// the other instances on the same database.
std::shared_ptr<http::Dispatcher> build_dispatcher(const config::Settings& settings, db::Database& db,
                                                   http::AuthResolver resolver = {}, const RouteHook& extra = {},
                                                   std::shared_ptr<const auth::Context> auth = nullptr);

// The `serve` command: runs the service until SIGINT or SIGTERM.
int serve(const config::Settings& settings);

}  // namespace matwise::app
