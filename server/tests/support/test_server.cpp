/*
 * Starts the real service for one test. The constructor reads settings through a lookup that
 * points the data folder and database at this test's TestDatabase, or at another server's when
 * same_service_as is set. It then writes a stub client build, opens the database and builds the
 * dispatcher. Last, it starts the HTTP server on a system-chosen port and the mail sender. The
 * destructor stops the server, then releases the sender, the server and the database in that
 * order.
 */
#include "support/test_server.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "auth/crypto.hpp"

namespace matwise::test {
namespace {

void write(const std::filesystem::path& p, const std::string& content) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

}  // namespace

void write_client_fixture(const std::filesystem::path& dir) {
  write(dir / "index.html", kIndexHtml);
  write(dir / "assets" / "index-3f2a9c.js", "console.log('matwise');");
  write(dir / "assets" / "index-3f2a9c.css", "body{margin:0}");
  write(dir / "favicon.ico", std::string("\0\0\1\0", 4));
  write(dir / "manifest.webmanifest", "{}");
  write(dir / "robots.txt", "User-agent: *\n");
}

TestServer::TestServer(TestServerOptions options) {
  // Only warnings are logged unless MATWISE_TEST_LOG is set, to any value.
  if (!std::getenv("MATWISE_TEST_LOG")) spdlog::set_level(spdlog::level::warn);
  auth::use_minimal_password_cost_for_tests();
  // A second instance shares the database and data folder, but its client folder still comes from
  // its own TestDatabase.
  const auto* home = options.same_service_as ? &options.same_service_as->database_ : &database_;
  settings_ = config::load_settings([&](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "MATWISE_DATA_DIR") return (home->dir() / "data").string();
    if (std::string_view(name) == "MATWISE_DATABASE_URL") return home->url();
    if (std::string_view(name) == "MATWISE_CLIENT_DIR") return (database_.dir() / "client").string();
    // Port 0 lets the system pick a free port, read back later through server_->port().
    if (std::string_view(name) == "MATWISE_PORT") return "0";
    if (std::string_view(name) == "MATWISE_THREADS") return "2";
    if (std::string_view(name) == "MATWISE_WORKERS") return "2";
    return std::nullopt;
  });
  // The body limit comes from the test options rather than the environment lookup.
  settings_.max_body_bytes = options.max_body_bytes;
  write_client_fixture(settings_.client_dir);
  db_ = app::open_database(settings_);
  dispatcher_ = app::build_dispatcher(settings_, *db_, options.auth, options.extra_routes);
  http::ServerOptions server_options;
  server_options.port = 0;
  server_options.threads = settings_.threads;
  server_options.workers = settings_.workers;
  server_options.shutdown_grace = std::chrono::seconds(10);
  server_ = std::make_unique<http::HttpServer>(dispatcher_, server_options);
  server_->start();
  mail_sender_ = std::make_unique<mail::Sender>(*db_, mail::make_transport(settings_));
  mail_sender_->start();
}

void TestServer::wait_for_mail() const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls every 5 ms for an outbox row that is scheduled but not yet tried once. It returns when
  // no such row remains, or records a failure after 10 s.
  while (db_->query_one("SELECT id FROM mail_outbox WHERE next_attempt_at IS NOT NULL AND attempts = 0")) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "mail still waiting in the outbox after 10 s";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TestServer::~TestServer() {
  // The server is stopped before the sender and the database it was built on are released.
  server_->stop();
  mail_sender_.reset();
  server_.reset();
  db_.reset();
}

}  // namespace matwise::test
