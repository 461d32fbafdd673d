/*
 * Reduces an address to a lower-case origin and uses it to decide which addresses count as web
 * addresses and which may go to the system browser.
 */
#include "core/url.hpp"

#include <algorithm>
#include <cctype>

namespace matwise {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::optional<std::string> origin_of(std::string_view url) {
  const auto sep = url.find("://");
  // An empty scheme, as in "://host", is refused.
  if (sep == std::string_view::npos || sep == 0) return std::nullopt;
  const std::string scheme = lower(url.substr(0, sep));
  if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
      })) {
    return std::nullopt;
  }
  std::string_view rest = url.substr(sep + 3);
  // The authority ends at the first '/', '?' or '#'.
  const auto end = rest.find_first_of("/?#");
  std::string authority = lower(rest.substr(0, end));
  if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
  if ((scheme == "http" && authority.ends_with(":80")) ||
      (scheme == "https" && authority.ends_with(":443"))) {
    authority.erase(authority.rfind(':'));
  }
  if (authority.empty() || authority.front() == ':') return std::nullopt;
  return scheme + "://" + authority;
}

bool is_http_address(std::string_view url) {
  const auto origin = origin_of(url);
  return origin && (origin->starts_with("http://") || origin->starts_with("https://"));
}

bool is_browser_address(std::string_view url) {
  if (is_http_address(url)) return true;
  // Only the first seven characters are lower-cased, which covers "mailto:", the longer of the two
  // prefixes.
  std::string head = lower(url.substr(0, 7));
  return head.starts_with("mailto:") || head.starts_with("tel:");
}

}  // namespace matwise
