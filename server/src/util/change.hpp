#pragma once

#include <optional>

namespace matwise::util {

// A field of a partial update: not sent (nullopt), sent empty or null to
// clear it (an engaged outer holding an empty inner), or sent with a value.
template <class T>
using Change = std::optional<std::optional<T>>;

}  // namespace matwise::util
