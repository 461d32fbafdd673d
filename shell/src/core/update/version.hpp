#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace matwise::update {

// A semantic version: MAJOR.MINOR.PATCH with an optional pre-release and
// build part. Build metadata is kept for display but never ordered.
struct SemVer {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers
  std::string build;
};

// Strict: no leading "v", no leading zeros in numbers, no empty identifiers.
std::optional<SemVer> parse_semver(std::string_view text);

// <0, 0 or >0 under semantic-version precedence (a pre-release sorts before
// its release; build metadata is ignored).
int compare(const SemVer& a, const SemVer& b);

}  // namespace matwise::update
