#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text checks shared by every reader of outside input. Each one walks its
// input once, without recursion or regular expressions, so a hostile text of
// any length costs linear time and constant stack.
namespace matwise::util {

bool valid_utf8(std::string_view s);

// Code points of a valid UTF-8 text (bytes that are not continuation bytes).
std::size_t code_points(std::string_view s);

// Without leading and trailing ASCII white space.
std::string_view trim(std::string_view s);

// C0 controls and DEL. With allow_newlines, '\n', '\r' and '\t' pass
// (multi-line fields such as descriptions).
bool has_control_chars(std::string_view s, bool allow_newlines);

// ASCII lower case; other bytes unchanged.
std::string ascii_lower(std::string_view s);

// An e-mail address as the sign-in forms accept it: at most 254 bytes, one
// '@', a local part without spaces, quotes or separators, and a domain of
// dot-separated labels of letters, digits and inner hyphens (at least two).
bool valid_email(std::string_view email);

}  // namespace matwise::util
