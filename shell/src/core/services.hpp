#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/bridge.hpp"
#include "platform/platform.hpp"

namespace matwise {

// The self-updater's seam. The real updater (manifest, signature check,
// unpack and swap) plugs in here; until then the shell reports no update.
class Updater {
 public:
  virtual ~Updater() = default;
  virtual void check(const bridge::json& args, const bridge::Responder& respond) = 0;
  virtual void download(const bridge::json& args, const bridge::Responder& respond) = 0;
  virtual void install(const bridge::json& args, const bridge::Responder& respond) = 0;
  virtual void download_and_install(const bridge::json& args, const bridge::Responder& respond) = 0;
};

class NoUpdater final : public Updater {
 public:
  void check(const bridge::json&, const bridge::Responder& respond) override { respond.ok(nullptr); }
  void download(const bridge::json&, const bridge::Responder& respond) override { refuse(respond); }
  void install(const bridge::json&, const bridge::Responder& respond) override { refuse(respond); }
  void download_and_install(const bridge::json&, const bridge::Responder& respond) override {
    refuse(respond);
  }

 private:
  static void refuse(const bridge::Responder& respond) {
    respond.fail("no_update", "no update is available to install");
  }
};

struct AppFacts {
  std::string engine_version;
  std::optional<std::string> bundle_type;
};

// The three services of the program, in their registration order, plus the
// built-in app, event, window and webview queries.
struct ServiceDeps {
  AppFacts app{};
  Updater* updater = nullptr;
  platform::Dialogs* dialogs = nullptr;
  // Called after the restart call has been answered.
  std::function<void()> restart{};
  // The main window once it exists; queries before that fail as values.
  std::function<platform::Window*()> main_window{};
};

void register_updater_service(bridge::Bridge& bridge, Updater& updater);
void register_dialog_service(bridge::Bridge& bridge, platform::Dialogs& dialogs);
void register_process_service(bridge::Bridge& bridge, std::function<void()> restart);
// plugin:startup|first_draw: the page says its first screen is on the
// display. `first_draw` runs for the first report only; every report is
// answered, so a page that sends it again loses nothing.
void register_startup_service(bridge::Bridge& bridge, std::function<void()> first_draw);
void register_builtin_services(bridge::Bridge& bridge, const ServiceDeps& deps);

// Dialog arguments as the page sends them: flat ({message, title, kind, …})
// or wrapped in "options". Throws std::invalid_argument on a wrong shape.
platform::MessageDialog parse_message_dialog(const bridge::json& args,
                                             platform::MessageDialog::Buttons buttons);
platform::FileDialog parse_file_dialog(const bridge::json& args, platform::FileDialog::Mode mode);

}  // namespace matwise
