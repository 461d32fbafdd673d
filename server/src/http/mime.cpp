/*
 * Maps a file name to a Content-Type by its extension. Only the text after the last slash is
 * examined, its last dot marks the extension, and that extension is lower-cased and looked up in a
 * fixed table; a name without a dot, or with an unlisted extension, gets application/octet-stream.
 */
#include "http/mime.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace matwise::http {

std::string_view content_type_for(std::string_view file_name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> types = {{
      {"html", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json; charset=utf-8"},
      {"map", "application/json; charset=utf-8"},
      {"webmanifest", "application/manifest+json; charset=utf-8"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"webp", "image/webp"},
      {"ico", "image/x-icon"},
      {"woff2", "font/woff2"},
      {"woff", "font/woff"},
      {"ttf", "font/ttf"},
      {"txt", "text/plain; charset=utf-8"},
  }};
  const auto slash = file_name.find_last_of('/');
  const auto base = slash == std::string_view::npos ? file_name : file_name.substr(slash + 1);
  // Taking the base name first keeps a dot in a directory, as in v1.2/readme, from being read as
  // an extension; "a.tar.gz" yields "gz", which is not listed.
  const auto dot = base.find_last_of('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string ext(base.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [e, t] : types) {
    if (e == ext) return t;
  }
  return "application/octet-stream";
}

}  // namespace matwise::http
