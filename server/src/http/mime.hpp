#pragma once

#include <string_view>

namespace matwise::http {

// Content type by file extension (with or without charset); unknown ones are
// served as application/octet-stream so a browser never sniffs them.
std::string_view content_type_for(std::string_view file_name);

}  // namespace matwise::http
