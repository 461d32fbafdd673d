#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.hpp"
#include "config/settings.hpp"
#include "db/database.hpp"
#include "http/server.hpp"
#include "mail/sender.hpp"
#include "support/http_client.hpp"
#include "support/test_database.hpp"

namespace matwise::test {

struct TestServerOptions {
  // Extra routes a test needs (a handler that echoes its context, say).
  app::RouteHook extra_routes;
  http::AuthResolver auth;
  std::size_t max_body_bytes = 1024 * 1024;
  // A second instance of that server's service: the same database and data
  // folder (so the same token secret), its own port and live-channel hub.
  const class TestServer* same_service_as = nullptr;
};

// The real service on a free loopback port, with its own database (migrated)
// and a small client build in its own folder.
class TestServer {
 public:
  explicit TestServer(TestServerOptions options = {});
  ~TestServer();

  HttpClient client() const { return HttpClient(server_->port()); }
  unsigned short port() const { return server_->port(); }
  db::Database& db() { return *db_; }
  const config::Settings& settings() const { return settings_; }
  const TestDatabase& database() const { return database_; }
  live::Hub& hub() const { return *dispatcher_->hub(); }
  std::filesystem::path client_dir() const { return settings_.client_dir; }
  void stop() { server_->stop(); }
  // Waits until the outbox has nothing left to send, so every mail is a file
  // under data/mail (fails the test after 10 s).
  void wait_for_mail() const;

 private:
  TestDatabase database_;
  config::Settings settings_;
  std::unique_ptr<db::Database> db_;
  std::shared_ptr<http::Dispatcher> dispatcher_;
  std::unique_ptr<http::HttpServer> server_;
  std::unique_ptr<mail::Sender> mail_sender_;
};

// Writes the files a built client has: index.html, an asset, a few more.
void write_client_fixture(const std::filesystem::path& dir);
inline constexpr const char* kIndexHtml = "<!doctype html><title>Matwise test client</title>";

}  // namespace matwise::test
