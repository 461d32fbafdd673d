#include "app/app.hpp"

#include <spdlog/async.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include "config/token_secret.hpp"
#include "db/migrations.hpp"
#include "db/open.hpp"
#include "http/server.hpp"
#include "service_config/routes.hpp"

namespace matwise::app {

void setup_logging(const std::string& level) {
  static std::once_flag once;
  std::call_once(once, [] {
    spdlog::init_thread_pool(8192, 1);
    auto logger = spdlog::create_async_nb<spdlog::sinks::stdout_sink_mt>("matwise");
    logger->set_pattern("%Y-%m-%dT%H:%M:%S.%eZ %^%l%$ %v", spdlog::pattern_time_type::utc);
    spdlog::set_default_logger(logger);
    spdlog::flush_every(std::chrono::seconds(1));
  });
  spdlog::set_level(spdlog::level::from_str(level));
  spdlog::flush_on(spdlog::level::warn);
}

std::unique_ptr<db::Database> open_database(const config::Settings& settings) {
  std::filesystem::create_directories(settings.data_dir);
  // Member records live here: keep the folder private to the service's user.
  ::chmod(settings.data_dir.c_str(), 0700);
  // One connection per server thread plus one for background work.
  auto database = db::open_database(settings.database_url, settings.threads + 1);
  const auto applied = db::migrate(*database);
  for (int v : applied) spdlog::info("applied migration {:03d}", v);
  return database;
}

void register_routes(http::Router& router, db::Database& db) { service_config::register_routes(router, db); }

std::shared_ptr<http::Dispatcher> build_dispatcher(const config::Settings& settings, db::Database& db,
                                                   http::AuthResolver auth, const RouteHook& extra) {
  http::Router router;
  register_routes(router, db);
  if (extra) extra(router);
  http::DispatcherOptions options;
  options.cors_origins = settings.cors_origins;
  options.client_dir = settings.client_dir;
  options.max_body_bytes = settings.max_body_bytes;
  options.auth = std::move(auth);
  return std::make_shared<http::Dispatcher>(std::move(router), std::move(options));
}

int serve(const config::Settings& settings) {
  spdlog::info("starting: {}", config::describe(settings));
  // Loaded now so a broken key file stops the start, not the first sign-in.
  const auto token_secret =
      settings.token_secret_from_env ? *settings.token_secret_from_env : config::load_token_secret(settings.data_dir);
  (void)token_secret;  // the auth module signs access tokens with it
  auto database = open_database(settings);
  if (!std::filesystem::exists(settings.client_dir / "index.html")) {
    spdlog::warn("no client build in {} (run `cd client && npm run build`); only /api/ answers",
                 settings.client_dir.string());
  }
  auto dispatcher = build_dispatcher(settings, *database);
  http::ServerOptions options;
  options.bind = settings.bind;
  options.port = settings.port;
  options.threads = settings.threads;
  http::HttpServer server(dispatcher, options);
  server.start();
  spdlog::info("listening on http://{}:{}", settings.bind, server.port());
  server.run_until_signal();
  spdlog::shutdown();
  return 0;
}

}  // namespace matwise::app
