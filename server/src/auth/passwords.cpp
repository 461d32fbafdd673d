/*
 * Checks a new password's length in code points, then looks up its lowercase form in a set built
 * once from the embedded lists.
 */
#include "auth/passwords.hpp"

#include <string>
#include <unordered_set>

#include "util/text.hpp"

namespace matwise::auth::passwords {
namespace {

const std::unordered_set<std::string_view>& common() {
  // Built on first use by a function-local static, so later calls share it. Its entries are views
  // into the embedded texts, not copies.
  static const auto set = [] {
    std::unordered_set<std::string_view> out;
    for (const auto& list : embedded_lists()) {
      std::string_view rest = list.text;
      while (!rest.empty()) {
        const auto end = rest.find('\n');
        auto line = rest.substr(0, end);
        // Drops a trailing carriage return so lists with CRLF line ends still match, and skips
        // blank lines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) out.insert(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
      }
    }
    return out;
  }();
  return set;
}

}  // namespace

bool is_common(std::string_view password) { return common().contains(util::ascii_lower(password)); }

std::optional<i18n::Text> problem(std::string_view password) {
  const auto length = util::code_points(password);
  if (length < kMin || length > kMax) {
    return i18n::Text{"validation.password_length", {{"min", std::to_string(kMin)}, {"max", std::to_string(kMax)}}};
  }
  if (is_common(password)) return i18n::Text{"validation.password_common", {}};
  return std::nullopt;
}

}  // namespace matwise::auth::passwords
