#pragma once

#include <string>
#include <string_view>

namespace matwise {

// The page-side half of the bridge, injected at document start into the top
// frame. It publishes the bridge under the two global names the client's
// platform check looks for, __MATWISE__ and __MATWISE_INTERNALS__.
std::string page_bridge_script(std::string_view session_token, std::string_view handler_name);

// The script that hands one answer back to the page's pending call.
std::string settle_script(const std::string& answer_json);

// Hands one channel message to the page; both arguments are JSON texts.
std::string channel_script(const std::string& channel_json, const std::string& message_json);

}  // namespace matwise
