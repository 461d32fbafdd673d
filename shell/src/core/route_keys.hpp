#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace matwise {

// The route path of a file under the client's app/ folder, without its
// extension ("(app)/owner/classes/index"), or nothing when the file is not a
// screen: containers (_layout), other underscore files, framework files that
// start with '+' (except the not-found screen), tests and non-component files.
std::optional<std::string> screen_route(std::string_view relative_file);

// Every page key a screen answers under: its own path and each variant with
// some or all "(group)" segments left out, as "/<path>.html".
std::set<std::string> route_page_keys(std::string_view screen_route);

}  // namespace matwise
