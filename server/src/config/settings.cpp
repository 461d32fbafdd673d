#include "config/settings.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "db/open.hpp"

namespace matwise::config {
namespace {

template <typename T>
T parse_number(const std::string& name, const std::string& value, T min, T max) {
  T v{};
  auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (ec != std::errc() || p != value.data() + value.size() || v < min || v > max) {
    throw SettingsError(name + " must be a number between " + std::to_string(min) + " and " +
                        std::to_string(max) + " (got \"" + value + "\")");
  }
  return v;
}

std::vector<std::string> split_list(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, ',')) {
    const auto b = item.find_first_not_of(" \t");
    const auto e = item.find_last_not_of(" \t/");
    if (b != std::string::npos) out.push_back(item.substr(b, e - b + 1));
  }
  return out;
}

// "http://host:port/path" -> "http://host:port": what a browser sends as Origin.
std::string origin_of(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const auto slash = url.find('/', scheme + 3);
  return slash == std::string::npos ? url : url.substr(0, slash);
}

}  // namespace

Settings load_settings(const Getenv& getenv) {
  Settings s;
  auto get = [&](const char* name) -> std::optional<std::string> {
    auto v = getenv(name);
    if (v && v->empty()) return std::nullopt;  // an empty variable means "use the default"
    return v;
  };

  if (auto v = get("MATWISE_PORT")) s.port = parse_number<unsigned short>("MATWISE_PORT", *v, 0, 65535);
  if (auto v = get("MATWISE_BIND")) s.bind = *v;
  if (auto v = get("MATWISE_DATA_DIR")) s.data_dir = *v;
  s.database_url = get("MATWISE_DATABASE_URL").value_or((s.data_dir / "matwise.db").string());
  if (auto v = get("MATWISE_CLIENT_DIR")) s.client_dir = *v;
  if (auto v = get("MATWISE_WEB_APP_URL")) {
    while (!v->empty() && v->back() == '/') v->pop_back();
    s.web_app_url = *v;
  }
  if (auto v = get("MATWISE_CORS_ORIGINS")) {
    s.cors_origins = split_list(*v);
  } else {
    s.cors_origins = {origin_of(s.web_app_url), "http://localhost:5173", "http://127.0.0.1:5173",
                      "matwise://localhost"};
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  s.threads = cores;
  if (auto v = get("MATWISE_THREADS")) s.threads = parse_number<unsigned>("MATWISE_THREADS", *v, 1, 256);
  if (auto v = get("MATWISE_MAX_BODY_BYTES")) {
    s.max_body_bytes = parse_number<std::size_t>("MATWISE_MAX_BODY_BYTES", *v, 1024, std::size_t{1} << 32);
  }
  if (auto v = get("MATWISE_LOG_LEVEL")) {
    static const std::vector<std::string> levels = {"trace", "debug", "info", "warn", "error", "critical", "off"};
    if (std::find(levels.begin(), levels.end(), *v) == levels.end()) {
      throw SettingsError("MATWISE_LOG_LEVEL must be one of trace, debug, info, warn, error, critical, off");
    }
    s.log_level = *v;
  }
  if (auto v = get("MATWISE_TOKEN_SECRET")) {
    if (v->size() < 32) throw SettingsError("MATWISE_TOKEN_SECRET must be at least 32 characters long");
    s.token_secret_from_env = *v;
  }
  if (auto v = get("MATWISE_MFA_KEY")) {
    if (v->size() < 32) throw SettingsError("MATWISE_MFA_KEY must be at least 32 characters long");
    s.mfa_key_from_env = *v;
  }
  if (auto v = get("MATWISE_SMTP_URL")) {
    if (!v->starts_with("smtp://") && !v->starts_with("smtps://")) {
      throw SettingsError("MATWISE_SMTP_URL must start with smtp:// or smtps://");
    }
    s.smtp_url = *v;
  }
  if (auto v = get("MATWISE_SMTP_FROM")) s.smtp_from = *v;
  if (auto v = get("MATWISE_SMTP_USER")) s.smtp_user = *v;
  if (auto v = get("MATWISE_SMTP_PASSWORD")) s.smtp_password = *v;
  if (auto v = get("MATWISE_SMTP_ALLOW_PLAINTEXT")) {
    if (*v != "0" && *v != "1") throw SettingsError("MATWISE_SMTP_ALLOW_PLAINTEXT must be 0 or 1");
    s.smtp_allow_plaintext = *v == "1";
  }
  if (auto v = get("MATWISE_SESSION_MAX_DAYS")) {
    s.session_max_days = parse_number<int>("MATWISE_SESSION_MAX_DAYS", *v, 1, 365);
  }
  if (auto v = get("MATWISE_DEMO_DATA")) {
    if (*v != "0" && *v != "1") throw SettingsError("MATWISE_DEMO_DATA must be 0 or 1");
    s.demo_data = *v == "1";
  }
  return s;
}

Settings load_settings_from_environment() {
  return load_settings([](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  });
}

std::string describe(const Settings& s) {
  std::ostringstream out;
  out << "bind " << s.bind << ":" << s.port << ", data " << s.data_dir.string() << ", database "
      << db::redact_url(s.database_url) << ", client " << s.client_dir.string() << ", threads " << s.threads
      << ", token secret from " << (s.token_secret_from_env ? "environment" : "data directory")
      << ", mail " << (s.smtp_url.empty() ? "to " + (s.data_dir / "mail").string() : "by SMTP");
  return out.str();
}

}  // namespace matwise::config
