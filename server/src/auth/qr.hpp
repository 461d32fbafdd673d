#pragma once

#include <string>
#include <string_view>

namespace matwise::auth {

// A QR code of `text` as an SVG image in a data: address
// ("data:image/svg+xml;base64,…"), ready for an <img src>.
std::string qr_svg_data_url(std::string_view text);

}  // namespace matwise::auth
