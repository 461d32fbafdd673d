/*
 * Registers the shell's bridge commands: dialogs, updater, process restart, the first-draw report,
 * and a set of app, event, window and webview queries. Each handler receives the call's JSON args
 * and answers through its Responder, either at once or, for dialogs, from a later callback holding
 * a copy of it. Dialog argument parsing throws std::invalid_argument, which the checked wrapper
 * turns into a kInvalidArgs failure. Window queries reach the main window through deps.main_window
 * at call time. The updater and dialogs are captured by reference, so they must outlive the
 * handlers.
 */
#include "core/services.hpp"

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/app_identity.hpp"

namespace matwise {

using bridge::json;
using bridge::Responder;
namespace code = bridge::code;
using platform::FileDialog;
using platform::MessageDialog;

namespace {

// Arguments may nest the settings under an "options" object or give them flat; a non-object
// "options" is ignored and the flat args are read.
const json& options_of(const json& args) {
  const auto it = args.find("options");
  return it != args.end() && it->is_object() ? *it : args;
}

// A missing or null field yields the fallback, while a present field of another type is the page's
// error and throws.
std::string text_field(const json& obj, const char* name, std::string fallback = {}) {
  const auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_string()) throw std::invalid_argument(std::string(name) + " must be a string");
  return it->get<std::string>();
}

bool bool_field(const json& obj, const char* name) {
  const auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return false;
  if (!it->is_boolean()) throw std::invalid_argument(std::string(name) + " must be a boolean");
  return it->get<bool>();
}

// Wraps a handler whose argument errors are the page's fault, not ours.
bridge::Handler checked(std::function<void(const json&, const Responder&)> body) {
  // Only exceptions thrown while the body runs are caught; a dialog's later callback runs outside
  // this try.
  return [body = std::move(body)](const json& args, const Responder& respond) {
    try {
      body(args, respond);
    } catch (const std::invalid_argument& e) {
      respond.fail(code::kInvalidArgs, e.what());
    }
  };
}

}  // namespace

MessageDialog parse_message_dialog(const json& args, MessageDialog::Buttons buttons) {
  const json& o = options_of(args);
  MessageDialog d;
  d.buttons = buttons;
  // A top-level message wins over options.message. The inner lookup still runs first, so a
  // non-string options.message throws even when a top-level message is given.
  d.message = text_field(args, "message", text_field(o, "message"));
  d.title = text_field(o, "title", std::string(AppIdentity::kProductName));
  const std::string kind = text_field(o, "kind", "info");
  if (kind == "info") d.level = MessageDialog::Level::kInfo;
  else if (kind == "warning") d.level = MessageDialog::Level::kWarning;
  else if (kind == "error") d.level = MessageDialog::Level::kError;
  else throw std::invalid_argument("kind must be info, warning or error");
  // The short label name is preferred, then the longer one, then empty.
  d.ok_label = text_field(o, "okLabel", text_field(o, "okButtonLabel"));
  d.cancel_label = text_field(o, "cancelLabel", text_field(o, "cancelButtonLabel"));
  return d;
}

FileDialog parse_file_dialog(const json& args, FileDialog::Mode mode) {
  const json& o = options_of(args);
  FileDialog d;
  d.mode = mode;
  d.title = text_field(o, "title");
  d.default_path = text_field(o, "defaultPath");
  // multiple and directory are never read for save dialogs, whatever the page sent.
  if (mode == FileDialog::Mode::kOpen) {
    d.multiple = bool_field(o, "multiple");
    d.directory = bool_field(o, "directory");
  }
  if (const auto f = o.find("filters"); f != o.end() && !f->is_null()) {
    if (!f->is_array()) throw std::invalid_argument("filters must be an array");
    for (const json& entry : *f) {
      if (!entry.is_object()) throw std::invalid_argument("a filter must be an object");
      // A filter's name may be missing, but its extensions array may not, and every entry in that
      // array must be a string.
      platform::FileFilter filter{text_field(entry, "name"), {}};
      const auto ext = entry.find("extensions");
      if (ext == entry.end() || !ext->is_array()) {
        throw std::invalid_argument("a filter needs an extensions array");
      }
      for (const json& e : *ext) {
        if (!e.is_string()) throw std::invalid_argument("an extension must be a string");
        filter.extensions.push_back(e.get<std::string>());
      }
      d.filters.push_back(std::move(filter));
    }
  }
  return d;
}

void register_updater_service(bridge::Bridge& b, Updater& u) {
  // Updater calls are not wrapped in checked, so sending their answers, including argument errors,
  // is left to the Updater.
  b.add("plugin:updater|check", [&u](const json& a, const Responder& r) { u.check(a, r); });
  b.add("plugin:updater|download", [&u](const json& a, const Responder& r) { u.download(a, r); });
  b.add("plugin:updater|install", [&u](const json& a, const Responder& r) { u.install(a, r); });
  b.add("plugin:updater|download_and_install",
        [&u](const json& a, const Responder& r) { u.download_and_install(a, r); });
}

void register_dialog_service(bridge::Bridge& b, platform::Dialogs& dialogs) {
  const std::pair<const char*, MessageDialog::Buttons> boxes[] = {
      {"plugin:dialog|ask", MessageDialog::Buttons::kYesNo},
      {"plugin:dialog|confirm", MessageDialog::Buttons::kOkCancel},
      {"plugin:dialog|message", MessageDialog::Buttons::kOk},
  };
  for (const auto& [command, buttons] : boxes) {
    // Each command keeps its own button set; the answer is whether the user accepted, sent from
    // the dialog's callback.
    b.add(command, checked([&dialogs, buttons = buttons](const json& args, const Responder& r) {
            dialogs.show_message(parse_message_dialog(args, buttons),
                                 [r](bool accepted) { r.ok(accepted); });
          }));
  }
  b.add("plugin:dialog|open", checked([&dialogs](const json& args, const Responder& r) {
          const FileDialog d = parse_file_dialog(args, FileDialog::Mode::kOpen);
          // An open dialog answers null when cancelled, an array when multiple was asked for, and
          // otherwise the first path as a string.
          dialogs.show_file(d, [r, multiple = d.multiple](std::vector<std::string> paths) {
            if (paths.empty()) return r.ok(nullptr);  // cancelled is an answer, not a failure
            if (multiple) return r.ok(paths);
            r.ok(paths.front());
          });
        }));
  b.add("plugin:dialog|save", checked([&dialogs](const json& args, const Responder& r) {
          dialogs.show_file(parse_file_dialog(args, FileDialog::Mode::kSave),
                            [r](std::vector<std::string> paths) {
                              if (paths.empty()) return r.ok(nullptr);
                              r.ok(paths.front());
                            });
        }));
}

void register_process_service(bridge::Bridge& b, std::function<void()> restart) {
  b.add("plugin:process|restart", [restart = std::move(restart)](const json&, const Responder& r) {
    // The answer is issued before restart is invoked.
    r.ok(nullptr);
    restart();
  });
}

void register_startup_service(bridge::Bridge& b, std::function<void()> first_draw) {
  // The flag sits behind a shared_ptr so every copy of the handler shares it. Each call is
  // answered, but only the first runs first_draw, and a null callback is allowed.
  b.add("plugin:startup|first_draw",
        [first_draw = std::move(first_draw), reported = std::make_shared<bool>(false)](const json&,
                                                                                        const Responder& r) {
          r.ok(nullptr);
          if (std::exchange(*reported, true)) return;
          if (first_draw) first_draw();
        });
}

void register_builtin_services(bridge::Bridge& b, const ServiceDeps& deps) {
  // value registers a command that answers the same JSON whatever arguments it gets.
  const auto value = [&b](const char* command, json v) {
    b.add(command, [v = std::move(v)](const json&, const Responder& r) { r.ok(v); });
  };
  value("plugin:app|version", std::string(AppIdentity::kVersion));
  value("plugin:app|name", std::string(AppIdentity::kProductName));
  value("plugin:app|identifier", std::string(AppIdentity::kIdentifier));
  value("plugin:app|framework_version", deps.app.engine_version);
  // bundle_type is answered as null when the app info has none.
  value("plugin:app|bundle_type", deps.app.bundle_type ? json(*deps.app.bundle_type) : json(nullptr));
  // The shell raises no application events, so listeners are accepted and
  // never called.
  value("plugin:app|register_listener", nullptr);
  value("plugin:app|remove_listener", nullptr);

  // Listener ids come from a shared counter, so the first listen answers 1, the next 2, and so on.
  auto next_listener = std::make_shared<long long>(0);
  b.add("plugin:event|listen",
        [next_listener](const json&, const Responder& r) { r.ok(++*next_listener); });
  value("plugin:event|unlisten", nullptr);
  value("plugin:event|emit", nullptr);
  value("plugin:event|emit_to", nullptr);

  // The window and webview lists always hold the main window's label alone.
  value("plugin:window|get_all_windows", json::array({std::string(kMainWindowLabel)}));
  value("plugin:window|title", std::string(AppIdentity::kProductName));
  for (const char* fixed : {"plugin:window|is_decorated", "plugin:window|is_resizable",
                            "plugin:window|is_maximizable", "plugin:window|is_minimizable",
                            "plugin:window|is_closable", "plugin:window|is_enabled"}) {
    value(fixed, true);
  }
  value("plugin:window|is_always_on_top", false);
  value("plugin:webview|get_all_webviews",
        json::array({{{"label", kMainWindowLabel}, {"windowLabel", kMainWindowLabel}}}));
  value("plugin:webview|webview_position", {{"x", 0}, {"y", 0}});

  using State = platform::WindowState;
  // live answers from the window's state, read afresh at each call; a missing getter or a null
  // window gives kFailed.
  const auto live = [&b, main = deps.main_window](const char* command,
                                                  std::function<json(const State&)> read) {
    b.add(command, [main, read = std::move(read)](const json&, const Responder& r) {
      platform::Window* w = main ? main() : nullptr;
      if (!w) return r.fail(code::kFailed, "the main window is not open");
      r.ok(read(w->state()));
    });
  };
  const auto size = [](int w, int h) { return json{{"width", w}, {"height", h}}; };
  const auto point = [](int x, int y) { return json{{"x", x}, {"y", y}}; };
  live("plugin:window|scale_factor", [](const State& s) { return json(s.scale_factor); });
  live("plugin:window|inner_size", [=](const State& s) { return size(s.inner_width, s.inner_height); });
  live("plugin:window|outer_size", [=](const State& s) { return size(s.outer_width, s.outer_height); });
  // webview_size answers the window's inner size, not a separate measure.
  live("plugin:webview|webview_size", [=](const State& s) { return size(s.inner_width, s.inner_height); });
  live("plugin:window|inner_position", [=](const State& s) { return point(s.inner_x, s.inner_y); });
  live("plugin:window|outer_position", [=](const State& s) { return point(s.outer_x, s.outer_y); });
  live("plugin:window|is_fullscreen", [](const State& s) { return json(s.fullscreen); });
  live("plugin:window|is_minimized", [](const State& s) { return json(s.minimized); });
  live("plugin:window|is_maximized", [](const State& s) { return json(s.maximized); });
  live("plugin:window|is_focused", [](const State& s) { return json(s.focused); });
  live("plugin:window|is_visible", [](const State& s) { return json(s.visible); });
  live("plugin:window|theme", [](const State& s) { return json(s.dark ? "dark" : "light"); });

  // act runs the window action first and answers null only once the action has returned.
  const auto act = [&b, main = deps.main_window](const char* command,
                                                 std::function<void(platform::Window&)> action) {
    b.add(command, [main, action = std::move(action)](const json&, const Responder& r) {
      platform::Window* w = main ? main() : nullptr;
      if (!w) return r.fail(code::kFailed, "the main window is not open");
      action(*w);
      r.ok(nullptr);
    });
  };
  act("plugin:window|internal_toggle_maximize", [](platform::Window& w) { w.toggle_maximize(); });
  act("plugin:webview|internal_toggle_devtools",
      [](platform::Window& w) { w.toggle_developer_tools(); });
}

}  // namespace matwise
