#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "http/client_address.hpp"

namespace matwise::config {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Everything the service reads from its environment; README.md lists each
// variable with its default.
struct Settings {
  unsigned short port = 8080;
  std::string bind = "127.0.0.1";
  std::filesystem::path data_dir = "data";
  std::string database_url;  // default: SQLite file in data_dir
  std::filesystem::path client_dir = "client/dist";
  std::string web_app_url = "http://127.0.0.1:8080";
  std::vector<std::string> cors_origins;
  // MATWISE_DEV=1: the Vite dev server's origins may call the API too.
  bool dev = false;
  // Event loops that only read, write and dispatch.
  unsigned threads = 2;
  // Threads that run the request handlers (and hold a database connection each).
  unsigned workers = 4;
  // Open connections beyond this are closed as soon as they are accepted.
  std::size_t max_connections = 10000;
  // Peers whose X-Forwarded-For names the client (MATWISE_TRUSTED_PROXIES).
  http::TrustedProxies trusted_proxies;
  // Origins the client document may connect to besides its own (analytics,
  // crash reports), added to its Content-Security-Policy.
  std::vector<std::string> csp_connect_sources;
  std::size_t max_body_bytes = 1024 * 1024;
  std::string log_level = "info";
  // Given by MATWISE_TOKEN_SECRET, else read or created under data_dir/secrets
  // by load_token_secret(); never printed.
  std::optional<std::string> token_secret_from_env;
  // MATWISE_MFA_KEY, else DATA_DIR/secrets/mfa.key: encrypts second-factor secrets.
  std::optional<std::string> mfa_key_from_env;
  // Outgoing mail: SMTP when smtp_url is set, else files under DATA_DIR/mail.
  std::string smtp_url;
  std::string smtp_from = "Matwise <no-reply@localhost>";
  std::string smtp_user;
  std::string smtp_password;  // never printed
  // MATWISE_SMTP_ALLOW_PLAINTEXT=1: credentials may go over smtp:// without STARTTLS.
  bool smtp_allow_plaintext = false;
  // MATWISE_SESSION_MAX_DAYS: a sign-in lasts this long at most, renewed or not.
  int session_max_days = 30;
  // MATWISE_DEMO_DATA=1: demo accounts on first start.
  bool demo_data = false;
  // MATWISE_DEFAULT_TIME_ZONE: the zone of academies created without one.
  std::string default_time_zone = "Europe/Paris";
  // MATWISE_UPLOAD_SECRET, else DATA_DIR/secrets/upload.key: signs upload addresses.
  std::optional<std::string> upload_secret_from_env;
  // MATWISE_UPLOAD_MAX_BYTES: the largest picture an upload address accepts.
  std::size_t upload_max_bytes = 5 * 1024 * 1024;
  // MATWISE_VIDEO_HOSTS: the hosts a teaching material's video link may point at.
  std::vector<std::string> video_hosts = {"youtube.com", "www.youtube.com", "m.youtube.com", "youtu.be"};
};

using Getenv = std::function<std::optional<std::string>(const char* name)>;

// Reads the settings; throws SettingsError naming the variable on a bad value.
Settings load_settings(const Getenv& getenv);
Settings load_settings_from_environment();

// The settings worth a start-up log line, with secrets left out.
std::string describe(const Settings& s);

}  // namespace matwise::config
