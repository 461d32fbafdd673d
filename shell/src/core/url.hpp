#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace matwise {

// "scheme://host[:port]" in lower case with the default http(s) port dropped,
// or nothing for an address without an authority or with user information
// (which would let "https://matwise.example@evil.example" pass a prefix test).
std::optional<std::string> origin_of(std::string_view url);

// A MATWISE_SHELL_URL value: an absolute http(s) address with a host.
bool is_http_address(std::string_view url);

// Addresses the shell hands to the system browser. Anything else a page asks
// to open (file:, custom handlers) is dropped: a page must not be able to
// launch local programs through the desktop's URI handlers.
bool is_browser_address(std::string_view url);

}  // namespace matwise
