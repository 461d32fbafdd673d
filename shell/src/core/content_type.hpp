#pragma once

#include <string_view>

namespace matwise {

// Content type by the kind of file, from the key's extension.
std::string_view content_type_for(std::string_view key);

}  // namespace matwise
