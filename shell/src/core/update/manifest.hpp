#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/update/version.hpp"

namespace matwise::update {

class ManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Package {
  std::string url;
  std::string signature;  // the package's minisign signature file, Base64-encoded
};

struct Manifest {
  std::string version;
  SemVer semver;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;  // as published, RFC 3339
  nlohmann::json raw;
};

// Validates the fields the updater relies on; throws ManifestError.
Manifest parse_manifest(const nlohmann::json& raw);

// The largest manifest the updater downloads; a real one is a few hundred bytes.
inline constexpr std::size_t kMaxManifestBytes = 1024 * 1024;
// The deepest nesting of arrays and objects a manifest may have. The parser
// reads any depth, but the manifest is copied and later written out for the
// page, both recursing once per level, so a deep one would overflow the stack.
inline constexpr int kMaxManifestDepth = 32;

// A fetched manifest body: JSON within kMaxManifestDepth, without NUL bytes
// (where the parser would stop reading), then parse_manifest. Throws
// ManifestError.
Manifest read_manifest(std::string_view text);

// RFC 3339 date-time: "2024-05-01T12:30:00Z", "…T12:30:00.25+02:00". A space
// or a lower-case "t"/"z" is accepted, as the RFC allows.
bool is_rfc3339(std::string_view text);

// The keys a package is looked up under, most specific first: operating
// system, processor and bundle kind of this build, then without the kind.
std::vector<std::string> platform_keys(std::string_view os, std::string_view arch, std::string_view bundle_kind);
std::vector<std::string> this_build_platform_keys();

// The package for the first key present in "platforms", else the top-level
// "url" and "signature"; nothing when neither is there.
std::optional<Package> choose_package(const Manifest& manifest, const std::vector<std::string>& keys);

}  // namespace matwise::update
