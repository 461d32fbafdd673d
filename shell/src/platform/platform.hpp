#pragma once

// What the shell needs from a desktop platform. The GTK/WebKitGTK layer
// implements it on Linux; an AppKit/WKWebView layer implements the same on
// macOS. Nothing here names a toolkit type.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app_identity.hpp"

namespace matwise::platform {

struct MessageDialog {
  enum class Buttons { kYesNo, kOkCancel, kOk };
  enum class Level { kInfo, kWarning, kError };
  Buttons buttons = Buttons::kOk;
  Level level = Level::kInfo;
  std::string title;
  std::string message;
  std::string ok_label;      // empty: the platform's own wording
  std::string cancel_label;
};

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
};

struct FileDialog {
  enum class Mode { kOpen, kSave };
  Mode mode = Mode::kOpen;
  std::string title;
  std::string default_path;
  bool multiple = false;
  bool directory = false;
  std::vector<FileFilter> filters;
};

// Dialogs are asynchronous: the event loop keeps running while one is open,
// and `done` is called exactly once on the event thread.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void show_message(const MessageDialog& dialog, std::function<void(bool accepted)> done) = 0;
  // An empty list means the user cancelled.
  virtual void show_file(const FileDialog& dialog,
                         std::function<void(std::vector<std::string> paths)> done) = 0;
};

struct WindowState {
  int inner_width = 0, inner_height = 0;    // physical pixels
  int outer_width = 0, outer_height = 0;
  int inner_x = 0, inner_y = 0, outer_x = 0, outer_y = 0;
  double scale_factor = 1.0;
  bool fullscreen = false, minimized = false, maximized = false;
  bool focused = false, visible = false;
  bool dark = false;
};

struct SchemeResponse {
  std::string body;
  std::string content_type;
  // Sent as they are, besides Content-Type.
  std::vector<std::pair<std::string, std::string>> headers;
};

struct WebViewConfig {
  std::string start_url;
  std::string scheme;  // the custom scheme the page is served from
  std::function<SchemeResponse(std::string_view path)> serve;
  // Runs at document start in the top frame only.
  std::string init_script;
  std::string message_handler;  // window.webkit.messageHandlers.<name>
  // Called on the event thread with the page's current address.
  std::function<void(std::string_view window_label, std::string_view page_url,
                      std::string_view message)>
      on_message;
  // True when an address belongs to the client; the window never leaves it,
  // and any other address opens in the system browser.
  std::function<bool(std::string_view url)> is_client_address;
  bool developer_tools = false;
};

class Window {
 public:
  virtual ~Window() = default;
  virtual std::string_view label() const = 0;
  virtual std::string current_url() const = 0;
  // Runs a script in the page's top frame.
  virtual void run_script(const std::string& script) = 0;
  virtual WindowState state() const = 0;
  virtual void toggle_maximize() = 0;
  virtual void toggle_developer_tools() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // False when no event loop can run here (for instance, no display).
  virtual bool init(int& argc, char**& argv) = 0;
  virtual void install_default_menu() = 0;
  virtual Window& create_window(const WindowConfig& window, WebViewConfig web_view) = 0;
  virtual Dialogs& dialogs() = 0;
  virtual void open_in_browser(const std::string& url) = 0;
  // Runs `task` on the event thread once the current work is done.
  virtual void post(std::function<void()> task) = 0;
  virtual void run() = 0;
  virtual void quit() = 0;
  // "WebKitGTK 2.50.6": what the page sees as the shell's framework version.
  virtual std::string engine_version() const = 0;
  // The packaging kind the updater would select a download by, if any.
  virtual std::optional<std::string> bundle_type() const = 0;
  // Seconds since the system started this process, so start-up work done
  // before main() (loading the libraries) is counted too.
  virtual double seconds_since_process_start() const = 0;
  // Replaces the process with a fresh start of the same executable. Returns
  // only when that failed.
  virtual void relaunch(char** argv) = 0;
};

std::unique_ptr<Platform> make_platform();

}  // namespace matwise::platform
