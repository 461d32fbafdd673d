/*
 * Decodes percent escapes and repairs the resulting bytes into valid UTF-8, so request paths
 * always come out as well-formed text. utf8_lossy checks each multi-byte sequence by its lead byte
 * and the allowed range of its second byte.
 */
#include "core/percent.hpp"

namespace matwise {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool in(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

}  // namespace

std::string utf8_lossy(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    // Length of the sequence and the allowed range of its second byte, which
    // is where overlongs, surrogates and values above U+10FFFF are excluded.
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (in(b, 0xC2, 0xDF)) {
      need = 1;
    } else if (b == 0xE0) {
      need = 2, lo = 0xA0;
    } else if (in(b, 0xE1, 0xEC) || in(b, 0xEE, 0xEF)) {
      need = 2;
    } else if (b == 0xED) {
      need = 2, hi = 0x9F;
    } else if (b == 0xF0) {
      need = 3, lo = 0x90;
    } else if (in(b, 0xF1, 0xF3)) {
      need = 3;
    } else if (b == 0xF4) {
      need = 3, hi = 0x8F;
    } else {
      // Lead bytes C0, C1 and F5 to FF, and stray continuation bytes 80 to BF, each become one
      // replacement.
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k <= need; ++k) {
      if (i + k >= s.size()) break;
      const auto c = static_cast<unsigned char>(s[i + k]);
      const bool ok = k == 1 ? in(c, lo, hi) : in(c, 0x80, 0xBF);
      if (!ok) break;
    }
    if (k == need + 1) {
      out.append(s.substr(i, need + 1));
      i += need + 1;
    } else {
      out += kReplacement;
      // For "ED A0 80", ED allows only 80–9F next, so A0 stops the check at k = 1. ED becomes one
      // U+FFFD, then A0 and 80 each become another, three in all.
      i += k;  // the valid prefix is consumed; the offending byte starts over
    }
  }
  return out;
}

std::string percent_decode_lossy(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' needs two more characters after it; "%4" at the end, or "%zz", is copied through byte
    // for byte.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int h = hex_value(text[i + 1]);
      const int l = hex_value(text[i + 2]);
      if (h >= 0 && l >= 0) {
        bytes.push_back(static_cast<char>(h * 16 + l));
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return utf8_lossy(bytes);
}

}  // namespace matwise
