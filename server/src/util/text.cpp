/*
 * Byte-level checks and transforms for outside text: UTF-8 validity, counting code points, ASCII
 * trimming and lower-casing, finding control characters, and an e-mail shape check. Each function
 * walks its input in one pass. valid_email splits at the first '@'. It then checks every byte of
 * the local part with local_char and each dot-separated domain label with label_ok.
 */
#include "util/text.hpp"

#include <algorithm>
#include <cctype>

namespace matwise::util {

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  const auto n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    // ASCII bytes are complete characters on their own.
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    std::uint32_t cp = 0;
    // The lead byte's high bits give the sequence length and its low bits the first payload bits.
    // A stray continuation byte (10xxxxxx), or a byte of 0xF8 or above, falls to the else branch
    // and fails.
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused.
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += len;
  }
  return true;
}

std::size_t code_points(std::string_view s) {
  // Counts every byte that is not of the form 10xxxxxx, so the two-byte "é" counts once.
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  // An empty or all-blank text gives an empty view. Any result points into the caller's text,
  // which must outlive it.
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool has_control_chars(std::string_view s, bool allow_newlines) {
  return std::any_of(s.begin(), s.end(), [&](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // Tab passes only with allow_newlines. Otherwise it counts as a control, being below 0x20.
    if (allow_newlines && (c == '\n' || c == '\r' || c == '\t')) return false;
    return c < 0x20 || c == 0x7F;
  });
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

namespace {

bool local_char(unsigned char c) {
  if (c <= 0x20 || c == 0x7F) return false;
  switch (c) {
    case '@': case '"': case '<': case '>': case '(': case ')': case ',': case ';': case ':': case '\\':
      return false;
    default:
      return true;
  }
}

bool label_ok(std::string_view label) {
  if (label.empty() || label.size() > 63) return false;
  if (label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return std::isalnum(c) || c == '-';
  });
}

}  // namespace

bool valid_email(std::string_view email) {
  if (email.empty() || email.size() > 254) return false;
  const auto at = email.find('@');
  // The split is at the first '@'. Any later '@' lands in the domain, where label_ok refuses it.
  if (at == 0 || at == std::string_view::npos) return false;
  const auto local = email.substr(0, at);
  const auto domain = email.substr(at + 1);
  if (!std::all_of(local.begin(), local.end(), [](char c) { return local_char(static_cast<unsigned char>(c)); })) {
    return false;
  }
  int labels = 0;
  std::size_t start = 0;
  while (true) {
    const auto dot = domain.find('.', start);
    // A leading, trailing or doubled dot makes an empty label that label_ok refuses, so "a@x..y"
    // and "a@x." fail.
    if (!label_ok(domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) {
      return false;
    }
    ++labels;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // A single-label domain, as in "a@localhost", is refused.
  return labels >= 2;
}

}  // namespace matwise::util
