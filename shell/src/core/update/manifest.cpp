/*
 * Validates update manifests and selects the package for this build. read_manifest screens the raw
 * text for size, NUL bytes and bracket depth before nlohmann::json parses it. parse_manifest then
 * checks the version, notes, pub_date and the type of platforms, and keeps the whole JSON in raw.
 * choose_package reads its entries from that raw copy, trying the keys from platform_keys, most
 * specific first. Package entries are not checked at parse time; a malformed one is simply skipped
 * during selection.
 */
#include "core/update/manifest.hpp"

#include <cctype>

namespace matwise::update {

using nlohmann::json;

namespace {

// A missing field and a JSON null both mean absent; any other non-string value is an error.
std::optional<std::string> optional_text(const json& obj, const char* name) {
  const auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw ManifestError(std::string("manifest field ") + name + " must be text");
  return it->get<std::string>();
}

// Reads exactly n ASCII digits starting at `at`, and fails when they would run past the end. For
// example, digits("2024-05", 0, 4, y) sets y to 2024.
bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// This is the Gregorian rule: 2024 and 2000 are leap years, 1900 is not. `month` must be 1 to 12,
// because it indexes kDays.
int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Brackets outside strings, counted without parsing; text that is not JSON
// is left for the parser to refuse.
bool nesting_within(std::string_view text, int limit) {
  // A backslash skips the next character, so an escaped quote does not end the string, and
  // brackets inside strings are not counted.
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // The check happens on opening, so with a limit of 32 the 33rd nested opening bracket fails.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::optional<Package> package_in(const json& obj) {
  // Both url and signature must be strings; anything else makes the entry count as absent.
  if (!obj.is_object()) return std::nullopt;
  const auto url = obj.find("url");
  const auto sig = obj.find("signature");
  if (url == obj.end() || sig == obj.end() || !url->is_string() || !sig->is_string()) return std::nullopt;
  return Package{url->get<std::string>(), sig->get<std::string>()};
}

}  // namespace

// The positions are fixed: the date is at 0–9, the separator at 10 and the time at 11–18, so the
// shortest valid text is 19 characters plus the offset.
bool is_rfc3339(std::string_view s) {
  int year, month, day, hour, minute, second;
  if (!digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-' ||
      !digits(s, 8, 2, day)) {
    return false;
  }
  if (s[10] != 'T' && s[10] != 't' && s[10] != ' ') return false;
  if (!digits(s, 11, 2, hour) || s[13] != ':' || !digits(s, 14, 2, minute) || s[16] != ':' ||
      !digits(s, 17, 2, second)) {
    return false;
  }
  // The month range is tested first, so days_in_month only ever sees months 1 to 12.
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return false;
  if (hour > 23 || minute > 59 || second > 60) return false;  // 60: a leap second
  std::size_t at = 19;
  if (at < s.size() && s[at] == '.') {
    // A fraction must have at least one digit and may have any number of them.
    const std::size_t start = ++at;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
    if (at == start) return false;
  }
  if (at >= s.size()) return false;  // the offset is required
  if (s[at] == 'Z' || s[at] == 'z') return at + 1 == s.size();
  if (s[at] != '+' && s[at] != '-') return false;
  int off_h, off_m;
  // A numeric offset is exactly "+hh:mm" or "-hh:mm" and ends the text. For "…+02:00", `at` is on
  // '+' and at + 6 equals the size.
  return at + 6 == s.size() && digits(s, at + 1, 2, off_h) && s[at + 3] == ':' && digits(s, at + 4, 2, off_m) &&
         off_h <= 23 && off_m <= 59;
}

Manifest parse_manifest(const json& raw) {
  if (!raw.is_object()) throw ManifestError("the manifest is not a JSON object");
  Manifest m;
  const auto version = optional_text(raw, "version");
  if (!version) throw ManifestError("the manifest has no version");
  const auto semver = parse_semver(*version);
  if (!semver) throw ManifestError("the manifest version \"" + *version + "\" is not a semantic version");
  m.version = *version;
  m.semver = *semver;
  m.notes = optional_text(raw, "notes");
  m.pub_date = optional_text(raw, "pub_date");
  if (m.pub_date && !is_rfc3339(*m.pub_date)) {
    throw ManifestError("the manifest pub_date \"" + *m.pub_date + "\" is not an RFC 3339 date-time");
  }
  // platforms may be absent or null; only a present value of another type is refused.
  if (const auto p = raw.find("platforms"); p != raw.end() && !p->is_null() && !p->is_object()) {
    throw ManifestError("manifest field platforms must be an object");
  }
  // The full JSON is kept because choose_package reads platforms and the top-level url and
  // signature from it.
  m.raw = raw;
  return m;
}

Manifest read_manifest(std::string_view text) {
  // These cheap checks run before the parser sees the text.
  if (text.size() > kMaxManifestBytes) throw ManifestError("the manifest is larger than 1 MiB");
  if (text.find('\0') != std::string_view::npos) throw ManifestError("the manifest holds a NUL byte");
  if (!nesting_within(text, kMaxManifestDepth)) {
    throw ManifestError("the manifest nests deeper than " + std::to_string(kMaxManifestDepth) + " levels");
  }
  json raw;
  try {
    raw = json::parse(text);
  } catch (const json::exception& e) {
    throw ManifestError(std::string("the manifest is not JSON: ") + e.what());
  }
  return parse_manifest(raw);
}

// For example, ("linux", "x86_64", "app") gives "linux-x86_64-app" and then "linux-x86_64".
std::vector<std::string> platform_keys(std::string_view os, std::string_view arch, std::string_view bundle_kind) {
  const std::string base = std::string(os) + "-" + std::string(arch);
  return {base + "-" + std::string(bundle_kind), base};
}

// The values come from the compiler's predefined macros at build time; a processor outside the
// list yields "unknown".
std::vector<std::string> this_build_platform_keys() {
#if defined(__APPLE__)
  constexpr std::string_view os = "darwin";
#elif defined(_WIN32)
  constexpr std::string_view os = "windows";
#else
  constexpr std::string_view os = "linux";
#endif
#if defined(__aarch64__) || defined(_M_ARM64)
  constexpr std::string_view arch = "aarch64";
#elif defined(__x86_64__) || defined(_M_X64)
  constexpr std::string_view arch = "x86_64";
#elif defined(__i386__) || defined(_M_IX86)
  constexpr std::string_view arch = "i686";
#elif defined(__arm__)
  constexpr std::string_view arch = "armv7";
#else
  constexpr std::string_view arch = "unknown";
#endif
  // The program is installed as one directory (a bundle) everywhere.
  return platform_keys(os, arch, "app");
}

std::optional<Package> choose_package(const Manifest& manifest, const std::vector<std::string>& keys) {
  if (const auto p = manifest.raw.find("platforms"); p != manifest.raw.end() && p->is_object()) {
    for (const std::string& key : keys) {
      // A key that is present with an unusable entry does not stop the search: the next key is
      // tried, and then the top-level fields.
      if (const auto entry = p->find(key); entry != p->end()) {
        if (auto pkg = package_in(*entry)) return pkg;
      }
    }
  }
  return package_in(manifest.raw);
}

}  // namespace matwise::update
