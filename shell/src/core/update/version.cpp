/*
 * Parses semantic versions strictly and orders them by semantic-version precedence. `parse_semver`
 * first cuts the build part at the first '+', then the pre-release at the first '-' of what is
 * left, and requires exactly three plain numbers in the core. `compare` goes through major, minor
 * and patch, then the pre-release rules.
 */
#include "core/update/version.hpp"

#include <charconv>

namespace matwise::update {
namespace {

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool identifier_chars(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<unsigned long long> number(std::string_view s) {
  // "0" passes but "01" does not. A number too large for unsigned long long makes `from_chars`
  // fail, and nullopt is returned.
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  unsigned long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Empty parts are kept, so "a..b" gives ["a", "", "b"] and the empty identifier then fails
// `identifier_chars`.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

std::optional<SemVer> parse_semver(std::string_view text) {
  SemVer v;
  // The '+' is cut first, so a dash inside build metadata stays there: "1.0.0+build-5" has build
  // "build-5" and no pre-release.
  if (const auto plus = text.find('+'); plus != std::string_view::npos) {
    for (std::string_view id : split(text.substr(plus + 1), '.')) {
      if (!identifier_chars(id)) return std::nullopt;
    }
    v.build = std::string(text.substr(plus + 1));
    text = text.substr(0, plus);
  }
  // Only the first dash splits, so "1.0.0-rc-1" has the single pre-release identifier "rc-1".
  if (const auto dash = text.find('-'); dash != std::string_view::npos) {
    for (std::string_view id : split(text.substr(dash + 1), '.')) {
      if (!identifier_chars(id)) return std::nullopt;
      // Numeric pre-release identifiers may not have leading zeros; build identifiers may.
      if (all_digits(id) && id.size() > 1 && id[0] == '0') return std::nullopt;
      v.pre_release.emplace_back(id);
    }
    text = text.substr(0, dash);
  }
  const auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  const auto major = number(core[0]), minor = number(core[1]), patch = number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  return v;
}

int compare(const SemVer& a, const SemVer& b) {
  if (a.major != b.major) return a.major < b.major ? -1 : 1;
  if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
  if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
  // A release outranks any pre-release of the same core: 1.0.0 > 1.0.0-rc.1.
  if (a.pre_release.empty() || b.pre_release.empty()) {
    if (a.pre_release.empty() == b.pre_release.empty()) return 0;
    return a.pre_release.empty() ? 1 : -1;
  }
  for (std::size_t i = 0; i < a.pre_release.size() && i < b.pre_release.size(); ++i) {
    const std::string& x = a.pre_release[i];
    const std::string& y = b.pre_release[i];
    const bool xn = all_digits(x), yn = all_digits(y);
    if (xn && yn) {
      // With no leading zeros, the longer digit string is the larger number ("10" > "9"), and no
      // conversion is needed, so no overflow can occur.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;  // no leading zeros
      if (x != y) return x < y ? -1 : 1;
    } else if (xn != yn) {
      return xn ? -1 : 1;  // numeric identifiers sort first
    } else if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  if (a.pre_release.size() == b.pre_release.size()) return 0;
  // When all shared identifiers are equal, the longer list wins: "alpha" < "alpha.1".
  return a.pre_release.size() < b.pre_release.size() ? -1 : 1;
}

}  // namespace matwise::update
