/*
 * Renders text as a QR code drawn in SVG and returns it as a base64 data URL, usable directly as
 * an image source.
 */
#include "auth/qr.hpp"

#include <qrencode.h>
#include <sodium.h>

#include <memory>
#include <stdexcept>

namespace matwise::auth {

std::string qr_svg_data_url(std::string_view text) {
  const std::string input(text);
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(input.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  if (!code) throw std::runtime_error("QR encoding failed");
  const int width = code->width;
  constexpr int quiet = 4;  // the margin readers need around the code
  // For example, a code width of 21 gives a 29-unit viewBox.
  const int size = width + 2 * quiet;
  std::string path;
  for (int y = 0; y < width; ++y) {
    for (int x = 0; x < width; ++x) {
      // The low bit of each module byte marks a dark module, drawn as a 1×1 square shifted by the
      // quiet zone.
      if (code->data[y * width + x] & 1) {
        path += "M" + std::to_string(x + quiet) + " " + std::to_string(y + quiet) + "h1v1h-1z";
      }
    }
  }
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(size) + " " +
                          std::to_string(size) + "\" width=\"256\" height=\"256\" shape-rendering=\"crispEdges\">" +
                          "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/><path fill=\"#000\" d=\"" + path +
                          "\"/></svg>";
  std::string b64(sodium_base64_encoded_len(svg.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(svg.data()), svg.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // The length libsodium reports includes the terminating NUL, which is dropped here.
  b64.pop_back();
  return "data:image/svg+xml;base64," + b64;
}

}  // namespace matwise::auth
