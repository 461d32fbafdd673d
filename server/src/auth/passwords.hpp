#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "i18n/messages.hpp"

// What a new password must be: 8 to 128 characters and none of the 10,000
// most common passwords (server/passwords/, compiled in).
namespace matwise::auth::passwords {

inline constexpr std::size_t kMin = 8;
inline constexpr std::size_t kMax = 128;

// A list file as compiled into the binary (generated at build time).
struct ListSource {
  std::string_view file_name;  // "common-passwords.txt"
  std::string_view text;       // one password a line, lower case
};
const std::vector<ListSource>& embedded_lists();

// Compared without regard to case, as people vary only the capitals.
bool is_common(std::string_view password);

// Why a new password is refused (the field error to show), or nothing.
// Lengths count code points; the caller has bounded the text already.
std::optional<i18n::Text> problem(std::string_view password);

}  // namespace matwise::auth::passwords
