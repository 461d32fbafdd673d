#pragma once

#include <string>
#include <string_view>

namespace matwise {

// Replaces every ill-formed UTF-8 sequence with U+FFFD, one replacement per
// maximal invalid subpart (the WHATWG/Unicode recommendation), so a bad byte
// never swallows the valid text that follows it.
std::string utf8_lossy(std::string_view bytes);

// Decodes %XX escapes; a '%' not followed by two hex digits stays literal.
// The result is made valid UTF-8 with utf8_lossy.
std::string percent_decode_lossy(std::string_view text);

}  // namespace matwise
