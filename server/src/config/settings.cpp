/*
 * Builds the service Settings from environment variables. load_settings reads each variable
 * through an injected lookup, so tests can pass their own values, while
 * load_settings_from_environment uses the process environment. Each recognised variable, when set
 * and non-empty, replaces the default from Settings after a range, format or membership check; a
 * bad value throws SettingsError naming the variable. Some values depend on earlier ones, so the
 * reading order matters: the default database path follows the data directory, and the default
 * CORS origins follow the web app address. describe then summarises the result for a start-up log
 * line.
 */
#include "config/settings.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "db/open.hpp"
#include "util/time_zone.hpp"

namespace matwise::config {
namespace {

// Accepts only a whole decimal string within [min, max]. For MATWISE_PORT, "80x" fails because p
// stops before the end, and "70000" fails because from_chars reports it out of range for unsigned
// short.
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
  // A URL without "://" is returned unchanged; otherwise everything from the first slash after the
  // host is cut.
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const auto slash = url.find('/', scheme + 3);
  return slash == std::string::npos ? url : url.substr(0, slash);
}

// A source for the document's connect-src: scheme://host[:port] and nothing
// else, so a setting can never add a directive or a wildcard scheme.
bool is_connect_origin(std::string_view o) {
  std::size_t scheme_end = o.find("://");
  if (scheme_end == std::string_view::npos) return false;
  const auto scheme = o.substr(0, scheme_end);
  if (scheme != "https" && scheme != "http" && scheme != "wss" && scheme != "ws") return false;
  auto host = o.substr(scheme_end + 3);
  std::string_view port;
  if (const auto colon = host.find(':'); colon != std::string_view::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
    // A port must be one to five decimal digits; an empty port after a colon is rejected.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port) {
      if (c < '0' || c > '9') return false;
    }
  }
  if (host.starts_with("*.")) host.remove_prefix(2);
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.') return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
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
  // Read after MATWISE_DATA_DIR, so the default database file lands in the configured directory.
  s.database_url = get("MATWISE_DATABASE_URL").value_or((s.data_dir / "matwise.db").string());
  if (auto v = get("MATWISE_CLIENT_DIR")) s.client_dir = *v;
  if (auto v = get("MATWISE_WEB_APP_URL")) {
    while (!v->empty() && v->back() == '/') v->pop_back();
    s.web_app_url = *v;
  }
  if (auto v = get("MATWISE_DEV")) {
    if (*v != "0" && *v != "1") throw SettingsError("MATWISE_DEV must be 0 or 1");
    s.dev = *v == "1";
  }
  if (auto v = get("MATWISE_CORS_ORIGINS")) {
    s.cors_origins = split_list(*v);
  } else {
    s.cors_origins = {origin_of(s.web_app_url), "matwise://localhost"};
  }
  if (s.dev) {
    // The Vite dev server forwards the browser's Origin with each /api call.
    for (const char* o : {"http://localhost:5173", "http://127.0.0.1:5173"}) {
      // The dev origins are appended even to an explicit list, but only when not already present.
      if (std::find(s.cors_origins.begin(), s.cors_origins.end(), o) == s.cors_origins.end()) {
        s.cors_origins.emplace_back(o);
      }
    }
  }
  // hardware_concurrency may report 0, so at least one core is assumed. With 4 cores the defaults
  // are 4 network threads and 8 workers, and each can be overridden on its own.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  s.threads = cores;
  if (auto v = get("MATWISE_THREADS")) s.threads = parse_number<unsigned>("MATWISE_THREADS", *v, 1, 256);
  s.workers = 2 * cores;
  if (auto v = get("MATWISE_WORKERS")) s.workers = parse_number<unsigned>("MATWISE_WORKERS", *v, 1, 1024);
  if (auto v = get("MATWISE_MAX_CONNECTIONS")) {
    s.max_connections = parse_number<std::size_t>("MATWISE_MAX_CONNECTIONS", *v, 1, 1000000);
  }
  if (auto v = get("MATWISE_TRUSTED_PROXIES")) {
    try {
      s.trusted_proxies = http::TrustedProxies::parse(*v);
    } catch (const std::invalid_argument& e) {
      throw SettingsError(std::string("MATWISE_TRUSTED_PROXIES: ") + e.what());
    }
  }
  if (auto v = get("MATWISE_CSP_CONNECT_SRC")) {
    // Every listed origin must pass is_connect_origin; the first bad one aborts loading.
    for (auto& o : split_list(*v)) {
      if (!is_connect_origin(o)) {
        throw SettingsError("MATWISE_CSP_CONNECT_SRC: \"" + o + "\" is not an origin such as https://eu.i.posthog.com");
      }
      s.csp_connect_sources.push_back(std::move(o));
    }
  }
  if (auto v = get("MATWISE_MAX_BODY_BYTES")) {
    // Allowed range: 1 KiB up to 4 GiB.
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
    // Keys shorter than 32 characters are refused; the length is counted in bytes of the raw
    // variable.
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
  if (auto v = get("MATWISE_DEFAULT_TIME_ZONE")) {
    // The name is checked with util::known_time_zone, so a misspelt zone fails at start-up rather
    // than when an academy is created.
    if (!util::known_time_zone(*v)) throw SettingsError("MATWISE_DEFAULT_TIME_ZONE must be a known IANA time zone name");
    s.default_time_zone = *v;
  }
  if (auto v = get("MATWISE_UPLOAD_SECRET")) {
    if (v->size() < 32) throw SettingsError("MATWISE_UPLOAD_SECRET must be at least 32 characters long");
    s.upload_secret_from_env = *v;
  }
  if (auto v = get("MATWISE_UPLOAD_MAX_BYTES")) {
    s.upload_max_bytes = parse_number<std::size_t>("MATWISE_UPLOAD_MAX_BYTES", *v, 1024, std::size_t{1} << 30);
  }
  if (auto v = get("MATWISE_VIDEO_HOSTS")) {
    std::vector<std::string> hosts;
    for (auto& h : split_list(*v)) {
      for (auto& ch : h) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
      if (h.find_first_of("*:") != std::string::npos || !is_connect_origin("https://" + h)) {
        throw SettingsError("MATWISE_VIDEO_HOSTS: \"" + h + "\" is not a host name such as www.youtube.com");
      }
      hosts.push_back(std::move(h));
    }
    // A value that splits to nothing, such as ",", is rejected rather than leaving no host
    // allowed.
    if (hosts.empty()) throw SettingsError("MATWISE_VIDEO_HOSTS must name at least one host");
    s.video_hosts = std::move(hosts);
  }
  return s;
}

Settings load_settings_from_environment() {
  // An unset variable becomes nullopt; an empty one is passed through and treated as unset by
  // load_settings.
  return load_settings([](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  });
}

std::string describe(const Settings& s) {
  std::ostringstream out;
  // The database URL goes through db::redact_url, and secrets are left out; for the token secret,
  // only its source is shown.
  out << "bind " << s.bind << ":" << s.port << ", data " << s.data_dir.string() << ", database "
      << db::redact_url(s.database_url) << ", client " << s.client_dir.string() << ", threads " << s.threads
      << " network + " << s.workers << " workers, connections up to " << s.max_connections << ", trusted proxies " << s.trusted_proxies.size()
      << (s.dev ? ", development origins allowed" : "")
      << ", token secret from " << (s.token_secret_from_env ? "environment" : "data directory")
      << ", mail " << (s.smtp_url.empty() ? "to " + (s.data_dir / "mail").string() : "by SMTP");
  return out.str();
}

}  // namespace matwise::config
