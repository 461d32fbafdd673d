/*
 * Turns the compiled-in settings and environment variables into an UpdaterConfig, and fills the
 * placeholders of an endpoint address. read_updater_config reads the loopback test flag first,
 * because the per-endpoint check in is_allowed_update_address depends on it. It then splits and
 * checks the endpoint list and parses the public key, rewrapping SignatureError as ConfigError so
 * callers see one error type. fill_endpoint stands apart and works on one address at a time.
 */
#include "core/update/config.hpp"

#include <cstring>

#include "core/url.hpp"

namespace matwise::update {
namespace {

// Commas and whitespace both separate, and empty pieces are dropped: "a, b,,c" gives a, b and c,
// while an empty or all-separator text gives an empty list, which leaves the updater off.
std::vector<std::string> split_list(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  for (char c : text) {
    if (c == ',' || c == ' ' || c == '\t' || c == '\n') {
      // A moved-from string is valid but unspecified, so clear() is what makes it empty again for
      // the next piece.
      if (!current.empty()) out.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

// A variable that is set wins over the built-in value, even when it is set to empty; only an unset
// one falls back.
std::string_view setting(const GetEnv& getenv, const char* name, std::string_view built_in) {
  const char* value = getenv(name);
  return value ? std::string_view(value) : built_in;
}

void replace_all(std::string& text, std::string_view marker, std::string_view value) {
  // The search resumes after the inserted value, so a value that itself contains the marker is not
  // replaced again and the loop ends.
  for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
}

}  // namespace

bool is_allowed_update_address(std::string_view url, bool allow_insecure_localhost) {
  const auto origin = origin_of(url);
  if (!origin) return false;
  if (origin->starts_with("https://")) return true;
  if (!allow_insecure_localhost || !origin->starts_with("http://")) return false;
  std::string host = origin->substr(7);
  if (host.starts_with("[")) {
    // The brackets are kept, so "[::1]:8080" gives "[::1]". With no ']' the find gives npos, npos
    // + 1 wraps to 0, and the empty host is refused.
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

UpdaterConfig read_updater_config(const BuildSettings& build, const GetEnv& getenv) {
  UpdaterConfig config;
  const char* insecure = getenv("MATWISE_UPDATE_ALLOW_INSECURE_LOCALHOST");
  // Only the exact text "1" enables the loopback allowance; "true" or "yes" leave it off.
  config.allow_insecure_localhost = insecure && std::strcmp(insecure, "1") == 0;
  if (const char* dir = getenv("MATWISE_UPDATE_INSTALL_DIR"); dir && *dir) config.install_dir = dir;

  config.endpoints = split_list(setting(getenv, "MATWISE_UPDATE_URL", build.endpoints));
  for (const std::string& url : config.endpoints) {
    if (!is_allowed_update_address(url, config.allow_insecure_localhost)) {
      throw ConfigError("the update endpoint " + url + " is not an https:// address");
    }
  }
  const std::string_view key = setting(getenv, "MATWISE_UPDATE_PUBKEY", build.public_key);
  // A missing key is accepted only while no endpoint is set.
  if (key.empty()) {
    if (config.enabled()) throw ConfigError("an update endpoint is set but no update public key");
    return config;
  }
  try {
    config.public_key = parse_public_key(key);
  } catch (const SignatureError& e) {
    throw ConfigError(std::string("the update public key is unusable: ") + e.what());
  }
  return config;
}

std::string fill_endpoint(std::string url, std::string_view current_version, std::string_view target,
                          std::string_view arch, std::string_view bundle_type) {
  const std::pair<std::string_view, std::string_view> fields[] = {
      {"current_version", current_version}, {"target", target}, {"arch", arch}, {"bundle_type", bundle_type}};
  for (const auto& [name, value] : fields) {
    replace_all(url, "{{" + std::string(name) + "}}", value);
    replace_all(url, "%7B%7B" + std::string(name) + "%7D%7D", value);
    replace_all(url, "%7b%7b" + std::string(name) + "%7d%7d", value);
  }
  return url;
}

}  // namespace matwise::update
