#include "materials/rules.hpp"

#include "academies/rules.hpp"
#include "users/rules.hpp"
#include "util/text.hpp"

namespace matwise::materials {
namespace {

constexpr std::size_t kMaxSlug = 60;
constexpr std::size_t kMaxLink = 2048;

// Only lower-case letters count, so an upper-case letter is a dropped character in slug_of and a
// refusal in valid_slug.
bool alnum(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'); }

bool hex(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }

// The scheme of a link ("mailto", "javascript"), or nothing when the text
// starts with a host (a colon there is followed by a port, or by nothing).
std::optional<std::string> scheme_of(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const auto end = text.find_first_of("/?#");
  if (end != std::string_view::npos && end < colon) return std::nullopt;
  if (text.substr(colon + 1, 2) == "//") return util::ascii_lower(text.substr(0, colon));
  // host:port
  std::size_t i = colon + 1;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // Digits up to the end or to a slash mean a port: "localhost:8080/x" has no scheme, while
  // "mailto:x" answers "mailto".
  if (i > colon + 1 && (i == text.size() || text[i] == '/' || text[i] == '?' || text[i] == '#')) return std::nullopt;
  return util::ascii_lower(text.substr(0, colon));
}

// The host of an http(s) link, lower case, without port.
std::string host_of(std::string_view link) {
  const auto start = link.find("://") + 3;
  auto end = link.find_first_of("/?#", start);
  if (end == std::string_view::npos) end = link.size();
  auto host = link.substr(start, end - start);
  if (const auto colon = host.rfind(':'); colon != std::string_view::npos) host = host.substr(0, colon);
  return util::ascii_lower(host);
}

}  // namespace

std::string slug_of(std::string_view label) {
  const auto folded = users::search_fold(label);
  std::string out;
  bool gap = false;
  for (char ch : folded) {
    if (alnum(ch)) {
      // A hyphen goes in only between two words, so "  a -- b " gives "a-b" with no hyphen at
      // either end.
      if (gap && !out.empty()) out += '-';
      gap = false;
      out += ch;
    } else if (ch == '-' || ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') {
      gap = true;
    }
  }
  if (out.size() > kMaxSlug) {
    // Cutting at 60 can end on a hyphen, which is removed so that valid_slug still accepts the
    // result.
    out.resize(kMaxSlug);
    while (!out.empty() && out.back() == '-') out.pop_back();
  }
  return out;
}

bool valid_slug(std::string_view name) {
  if (name.empty() || name.size() > kMaxSlug || name.front() == '-' || name.back() == '-') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '-') {
      // i is at least 1 here, because a leading hyphen was refused above.
      if (name[i - 1] == '-') return false;
    } else if (!alnum(name[i])) {
      return false;
    }
  }
  return true;
}

Colour read_colour(std::string_view text) {
  text = util::trim(text);
  if (text.empty()) return {true, std::nullopt};
  if (text.size() != 7 || text[0] != '#') return {};
  std::string out = "#";
  for (char ch : text.substr(1)) {
    if (!hex(ch)) return {};
    // "#a1b2c3" is answered as "#A1B2C3".
    out += (ch >= 'a' && ch <= 'f') ? static_cast<char>(ch - 'a' + 'A') : ch;
  }
  return {true, out};
}

Link web_link(std::string_view text) {
  text = util::trim(text);
  if (text.empty()) return {true, std::nullopt};
  std::string link;
  if (const auto scheme = scheme_of(text)) {
    if (*scheme != "http" && *scheme != "https") return {};
    // The scheme in lower case, the rest as given.
    link = *scheme + std::string(text.substr(scheme->size()));
  } else {
    if (text.starts_with("//")) text.remove_prefix(2);
    link = "https://" + std::string(text);
  }
  if (link.size() > kMaxLink || !academies::valid_link(link)) return {};
  return {true, link};
}

Link video_link(std::string_view text, const std::vector<std::string>& hosts) {
  auto link = web_link(text);
  // An empty or refused link is passed on unchanged.
  if (!link.ok || !link.value) return link;
  const auto host = host_of(*link.value);
  bool known = false;
  for (const auto& h : hosts) known = known || util::ascii_lower(h) == host;
  if (!known) return {};
  if (link.value->starts_with("http://")) link.value = "https://" + link.value->substr(7);
  return link;
}

std::string content_type_of(const std::optional<std::string>& video, const std::optional<std::string>& web) {
  // An empty string counts as no link.
  if (video && !video->empty()) return "video";
  if (web && !web->empty()) return "link";
  return "text";
}

}  // namespace matwise::materials
