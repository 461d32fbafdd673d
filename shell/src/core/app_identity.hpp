#pragma once

#include <string_view>

namespace matwise {

// Fixed at build time; the updater compares published versions against
// kVersion, so it must stay a plain semantic version.
struct AppIdentity {
  static constexpr std::string_view kProductName = "Matwise";
  static constexpr std::string_view kVersion = "1.0.940";
  static constexpr std::string_view kIdentifier = "com.matwise.desktop";
  static constexpr std::string_view kDescription = "Matwise - BJJ Academy Management Desktop App";
  static constexpr std::string_view kAuthors = "Matwise";
};

// The page's permission set is bound to this label; nothing else may call
// the bridge.
inline constexpr std::string_view kMainWindowLabel = "main";

// Pages are served from our own scheme so every client route is same-origin
// with the bundle; "localhost" keeps the origin stable across runs.
inline constexpr std::string_view kAppScheme = "matwise";
inline constexpr std::string_view kAppHost = "localhost";
inline constexpr std::string_view kAppOrigin = "matwise://localhost";
inline constexpr std::string_view kStartPage = "index.html";

struct WindowConfig {
  std::string_view label = kMainWindowLabel;
  std::string_view title = AppIdentity::kProductName;
  int width = 1024;
  int height = 768;
  int min_width = 375;
  int min_height = 667;
  bool resizable = true;
  bool decorated = true;
  bool visible = true;
  bool focused = true;
  bool centered = false;
  bool fullscreen = false;
  bool maximized = false;
};

}  // namespace matwise
