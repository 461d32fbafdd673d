#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/update/minisign.hpp"

namespace matwise::update {

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The values compiled in (CMake options); the environment may override each.
struct BuildSettings {
  std::string_view endpoints;   // MATWISE_UPDATE_URL
  std::string_view public_key;  // MATWISE_UPDATE_PUBKEY
};

struct UpdaterConfig {
  std::vector<std::string> endpoints;  // tried in order
  std::optional<PublicKey> public_key;
  bool allow_insecure_localhost = false;
  std::string install_dir;  // empty: the directory holding the executable
  // Without an endpoint the updater is off and every check answers "no update".
  bool enabled() const { return !endpoints.empty(); }
};

using GetEnv = std::function<const char*(const char* name)>;

// Reads and checks the updater settings. Throws ConfigError for an endpoint
// that is not HTTPS (a plain-HTTP loopback address only with the test
// setting), an endpoint without a public key, or a key that does not parse.
UpdaterConfig read_updater_config(const BuildSettings& build, const GetEnv& getenv);

// Where a manifest or package may be fetched from: https, or http on the
// loopback host when `allow_insecure_localhost` is set.
bool is_allowed_update_address(std::string_view url, bool allow_insecure_localhost);

// Fills the placeholders an endpoint may carry ({{current_version}},
// {{target}}, {{arch}}, {{bundle_type}}, also percent-encoded).
std::string fill_endpoint(std::string url, std::string_view current_version, std::string_view target,
                          std::string_view arch, std::string_view bundle_type);

}  // namespace matwise::update
