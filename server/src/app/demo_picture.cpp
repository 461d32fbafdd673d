/*
 * Draws a 96×96 RGB image pixel by pixel and wraps it in a minimal PNG. Each scanline is prefixed
 * by a filter byte, and the scanlines are packed into uncompressed zlib blocks. The result is
 * framed as IHDR, IDAT and IEND chunks, each ending with a CRC-32 over its type and data.
 */
#include "app/demo_picture.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace matwise::app {
namespace {

constexpr int kSize = 96;

struct Rgb {
  std::uint8_t r, g, b;
};

std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& png, const char* type, const std::string& data) {
  put32(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  put32(png, crc32(body));
}

// A zlib stream of stored (uncompressed) blocks: valid, and small enough here.
std::string zlib_stored(const std::string& raw) {
  // Each stored block holds at most 65535 bytes and starts with a flag byte whose low bit marks
  // the last block, followed by LEN and its complement in little-endian order. Here the raw data
  // is 96 × 289 = 27744 bytes, which fits in one block.
  std::string out = "\x78\x01";
  std::size_t pos = 0;
  do {
    const auto n = std::min<std::size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  // The Adler-32 of the raw bytes, written big-endian, ends the zlib stream.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32(out, (b << 16) | a);
  return out;
}

Rgb pixel(int x, int y) {
  const Rgb white{255, 255, 255}, navy{22, 42, 84}, black{20, 20, 20}, red{196, 30, 45};
  // x = 0 gives −95 and x = 95 gives 95, so the disc is centred without fractions. The radii below
  // are doubled too: 92 means 46 pixels.
  const int dx = 2 * x + 1 - kSize, dy = 2 * y + 1 - kSize;  // doubled, centred
  const int r2 = dx * dx + dy * dy;
  const int outer = (kSize - 4) * (kSize - 4);
  if (r2 > outer) return white;
  if (r2 > (kSize - 12) * (kSize - 12)) return navy;
  if (r2 > (kSize - 16) * (kSize - 16)) return white;
  // The belt, with its red rank bar.
  if (y >= 42 && y < 54 && x >= 12 && x < 84) return x >= 60 && x < 72 ? red : black;
  return navy;
}

}  // namespace

std::string demo_logo_png() {
  std::string raw;
  raw.reserve(kSize * (1 + kSize * 3));
  for (int y = 0; y < kSize; ++y) {
    raw += '\0';  // filter: none
    for (int x = 0; x < kSize; ++x) {
      const auto p = pixel(x, y);
      raw += static_cast<char>(p.r);
      raw += static_cast<char>(p.g);
      raw += static_cast<char>(p.b);
    }
  }
  std::string header;
  put32(header, kSize);
  put32(header, kSize);
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  std::string png = "\x89PNG\r\n\x1A\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", zlib_stored(raw));
  chunk(png, "IEND", "");
  return png;
}

}  // namespace matwise::app
