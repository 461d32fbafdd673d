/*
 * Starts and wires the service. serve opens the database and runs its migrations, loads the auth
 * keys, optionally seeds demo data, then builds the request dispatcher and runs the HTTP server
 * beside the background mail sender until a signal stops it. build_dispatcher gathers every
 * domain's routes through register_routes into one router and pairs it with the live-event hub and
 * the request limits taken from the settings. Callers of build_dispatcher may pass their own token
 * resolver, extra routes or auth context in place of the defaults.
 */
#include "app/app.hpp"

#include <spdlog/async.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>

#include "academies/routes.hpp"
#include "addresses/routes.hpp"
#include "app/demo_academy.hpp"
#include "app/demo_accounts.hpp"
#include "athletes/routes.hpp"
#include "attendance/routes.hpp"
#include "auth/routes.hpp"
#include "auth/sessions.hpp"
#include "classes/routes.hpp"
#include "db/migrations.hpp"
#include "db/open.hpp"
#include "files/routes.hpp"
#include "graduations/routes.hpp"
#include "http/server.hpp"
#include "invitations/routes.hpp"
#include "live/postgres_relay.hpp"
#include "live/publisher.hpp"
#include "members/routes.hpp"
#include "recurrence/routes.hpp"
#include "mail/sender.hpp"
#include "materials/routes.hpp"
#include "ratings/routes.hpp"
#include "service_config/routes.hpp"
#include "sports/routes.hpp"
#include "stages/routes.hpp"
#include "tasks/routes.hpp"
#include "users/routes.hpp"

namespace matwise::app {

void setup_logging(const std::string& level) {
  // The thread pool and async logger are made only on the first call; later calls only change the
  // level and the flush rule.
  static std::once_flag once;
  std::call_once(once, [] {
    // A queue of 8192 messages drained by one background thread; create_async_nb makes a full
    // queue overwrite its oldest entries rather than block the thread that logs.
    spdlog::init_thread_pool(8192, 1);
    auto logger = spdlog::create_async_nb<spdlog::sinks::stdout_sink_mt>("matwise");
    // Each line starts with a UTC timestamp with milliseconds and a trailing Z, then the level and
    // the message.
    logger->set_pattern("%Y-%m-%dT%H:%M:%S.%eZ %^%l%$ %v", spdlog::pattern_time_type::utc);
    spdlog::set_default_logger(logger);
    // Lower-level messages reach standard output within about a second, while flush_on below makes
    // warnings and errors flush at once.
    spdlog::flush_every(std::chrono::seconds(1));
  });
  spdlog::set_level(spdlog::level::from_str(level));
  spdlog::flush_on(spdlog::level::warn);
}

std::unique_ptr<db::Database> open_database(const config::Settings& settings) {
  std::filesystem::create_directories(settings.data_dir);
  // Member records live here: keep the folder private to the service's user.
  ::chmod(settings.data_dir.c_str(), 0700);
  // One connection per handler worker plus one for background work.
  auto database = db::open_database(settings.database_url, settings.workers + 1);
  // Migrations run before any caller gets the database, so handlers and seeders see the current
  // schema. migrate returns the versions it applied now, each logged with three digits (7 is
  // logged as 007); nothing is logged when the schema was already current.
  const auto applied = db::migrate(*database);
  for (int v : applied) spdlog::info("applied migration {:03d}", v);
  return database;
}

void register_routes(http::Router& router, db::Database& db, const std::shared_ptr<const auth::Context>& auth,
                     const config::Settings& settings, live::Publisher& live) {
  service_config::register_routes(router, db);
  auth::register_routes(router, db, auth);
  // One file store, shared by every domain below that handles uploaded files, all built from the
  // same settings.
  auto files = std::make_shared<const files::FileStore>(files::FileStore::options_from(settings));
  users::register_routes(router, db, files);
  files::register_routes(router, db, files);
  academies::register_routes(router, db, settings.default_time_zone, auth->token_secret, files);
  addresses::register_routes(router, db);
  invitations::register_routes(router, db, settings.web_app_url);
  members::register_routes(router, db, {settings.web_app_url, auth->token_secret, files});
  sports::register_routes(router, db);
  graduations::register_routes(router, db);
  classes::register_routes(router, db);
  recurrence::register_routes(router, db);
  attendance::register_routes(router, db, settings.web_app_url, live);
  stages::register_routes(router, db);
  materials::register_routes(router, db, settings.video_hosts);
  tasks::register_routes(router, db);
  athletes::register_routes(router, db, settings.default_time_zone);
  ratings::register_routes(router, db);
}

std::shared_ptr<http::Dispatcher> build_dispatcher(const config::Settings& settings, db::Database& db,
                                                   http::AuthResolver resolver, const RouteHook& extra,
                                                   std::shared_ptr<const auth::Context> auth) {
  // A context passed in by the caller is shared with the routes; otherwise one is made from the
  // settings here.
  if (!auth) auth = std::make_shared<auth::Context>(auth::make_context(settings));
  auto hub = std::make_shared<live::Hub>();
  // Only PostgreSQL gets a relay, built on the same database URL; with another engine the events
  // stay within this process's hub.
  if (db.engine() == db::Engine::postgres) hub->set_relay(live::make_postgres_relay(*hub, settings.database_url));
  http::Router router;
  app::register_routes(router, db, auth, settings, *hub);
  // Extra routes are added after every domain's routes, on the same router.
  if (extra) extra(router);
  http::DispatcherOptions options;
  // register_routes got a reference to the hub; moving the shared pointer into the options keeps
  // that object alive inside the dispatcher for the routes that publish to it.
  options.hub = std::move(hub);
  options.cors_origins = settings.cors_origins;
  options.client_dir = settings.client_dir;
  options.max_body_bytes = settings.max_body_bytes;
  // Requests under the upload path may carry up to upload_max_bytes; every other request is held
  // to max_body_bytes.
  options.large_body_prefix = std::string(files::kUploadPath);
  options.large_body_bytes = settings.upload_max_bytes;
  options.csp_connect_sources = settings.csp_connect_sources;
  // Without a resolver from the caller, tokens are checked against this database with the
  // context's token secret.
  options.auth = resolver ? std::move(resolver) : auth::make_resolver(db, auth->token_secret);
  return std::make_shared<http::Dispatcher>(std::move(router), std::move(options));
}

namespace {

// Each connection is a file descriptor, and the usual soft limit (1024) is
// far below the connection cap: raise it as far as the hard limit allows,
// with room for the database, the log and the client's files.
void raise_file_limit(std::size_t max_connections) {
  rlimit limit{};
  // If the limits can't be read, nothing is changed and no warning is given.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  // 256 descriptors above the connection cap: with 10000 connections, wanted is 10256.
  const rlim_t wanted = static_cast<rlim_t>(max_connections) + 256;
  // An unlimited soft limit, or one already high enough, is left alone, so the soft limit is never
  // lowered.
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    // The soft limit can't pass the hard one: with a hard limit of 4096 and wanted 10256, the
    // target is 4096.
    const rlim_t target = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    if (target > limit.rlim_cur) {
      limit.rlim_cur = target;
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
  }
  // Read again so the warning reflects the limit actually in force, whether setrlimit failed or
  // the hard limit capped it; in the 4096 example the log says open files limited to 4096.
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    spdlog::warn("open files limited to {}: fewer than {} connections will be served", limit.rlim_cur,
                 max_connections);
  }
}

}  // namespace

int serve(const config::Settings& settings) {
  spdlog::info("starting: {}", config::describe(settings));
  // Migrations run before the demo seeders, which write into the migrated tables.
  auto database = open_database(settings);
  // Keys are loaded now so a broken key file stops the start, not the first sign-in.
  auto auth = std::make_shared<const auth::Context>(auth::make_context(settings));
  if (settings.demo_data) {
    // Accounts come before the academy, because seed_demo_academy looks up the demo owner and
    // stops without one. The context is passed so the two-factor account can be enrolled with its
    // key.
    seed_demo_accounts(settings, *database, *auth);
    seed_demo_academy(settings, *database);
  }
  // A missing client build only warns; the API still starts.
  if (!std::filesystem::exists(settings.client_dir / "index.html")) {
    spdlog::warn("no client build in {} (run `cd client && npm run build`); only /api/ answers",
                 settings.client_dir.string());
  }
  // The context made above is passed in, so build_dispatcher doesn't make a second one from the
  // settings.
  auto dispatcher = build_dispatcher(settings, *database, {}, {}, auth);
  // Raised before the server starts accepting connections.
  raise_file_limit(settings.max_connections);
  http::ServerOptions options;
  options.bind = settings.bind;
  options.port = settings.port;
  options.threads = settings.threads;
  options.workers = settings.workers;
  options.max_connections = settings.max_connections;
  options.trusted_proxies = settings.trusted_proxies;
  http::HttpServer server(dispatcher, options);
  mail::Sender mail_sender(*database, mail::make_transport(settings));
  // Started before the server and stopped only after run_until_signal returns, so it runs for the
  // whole time requests are served.
  mail_sender.start();
  server.start();
  spdlog::info("listening on http://{}:{}", settings.bind, server.port());
  server.run_until_signal();
  mail_sender.stop();  // before the log shuts down: it logs its last deliveries
  // Flushes the async queue and stops its thread; messages logged after this point aren't written.
  spdlog::shutdown();
  return 0;
}

}  // namespace matwise::app
