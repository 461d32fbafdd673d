/*
 * Answers calls from the page. handle parses the JSON message and needs an id to reply to. It then
 * checks the session token, the caller's window and origin, the granted command list and the args
 * shape, and finally runs the registered handler. Each reply goes through a Responder, whose
 * copies share one State, so a call is answered at most once and an unanswered one is reported as
 * dropped. PermissionTable keeps the granted commands sorted for binary search.
 */
#include "core/bridge.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/app_identity.hpp"
#include "core/url.hpp"

namespace matwise::bridge {

json ok_answer(const json& id, json value) {
  return json{{"id", id}, {"status", "ok"}, {"value", std::move(value)}};
}

json error_answer(const json& id, std::string_view code, std::string message) {
  return json{{"id", id},
              {"status", "error"},
              {"error", {{"code", std::string(code)}, {"message", std::move(message)}}}};
}

// Shared by every copy of one Responder; settled makes the first answer the only one sent.
struct Responder::State {
  json id;
  Send send;
  bool settled = false;

  void settle(json answer) {
    // A later ok or fail on a settled call is ignored.
    if (settled) return;
    settled = true;
    send(answer);
  }
  // Runs when the last Responder copy is released; an unanswered call is then answered as dropped.
  ~State() {
    if (!settled) settle(error_answer(id, code::kDropped, "the call ended without an answer"));
  }
};

Responder::Responder(json id, Send send) : state_(std::make_shared<State>()) {
  // Filled in place: a temporary State would answer "dropped" as it died.
  state_->id = std::move(id);
  state_->send = std::move(send);
}

void Responder::ok(json value) const { state_->settle(ok_answer(state_->id, std::move(value))); }

void Responder::fail(std::string_view code, std::string message) const {
  state_->settle(error_answer(state_->id, code, std::move(message)));
}

bool Responder::settled() const { return state_->settled; }

namespace {

// Names are built as "plugin:" + service + "|" + command, e.g. "plugin:dialog|open".
std::vector<std::string> granted_commands() {
  // Each service's default set, the updater's and dialogs' defaults, the
  // process service's restart alone (the page may restart the program but
  // never end it), and the program's own start-up report.
  const std::vector<std::pair<std::string, std::vector<std::string>>> services = {
      {"app",
       {"version", "name", "framework_version", "identifier", "bundle_type", "register_listener",
        "remove_listener"}},
      {"event", {"listen", "unlisten", "emit", "emit_to"}},
      {"window",
       {"get_all_windows", "scale_factor", "inner_position", "outer_position", "inner_size",
        "outer_size", "is_fullscreen", "is_minimized", "is_maximized", "is_focused",
        "is_decorated", "is_resizable", "is_maximizable", "is_minimizable", "is_closable",
        "is_visible", "is_enabled", "title", "current_monitor", "primary_monitor",
        "monitor_from_point", "available_monitors", "cursor_position", "theme",
        "is_always_on_top", "internal_toggle_maximize"}},
      {"webview", {"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"}},
      {"path",
       {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename",
        "is_absolute"}},
      {"image", {"new", "from_bytes", "from_path", "rgba", "size"}},
      {"menu",
       {"new", "append", "prepend", "insert", "remove", "remove_at", "items", "get", "popup",
        "create_default", "set_as_app_menu", "set_as_window_menu", "text", "set_text",
        "is_enabled", "set_enabled", "set_accelerator", "set_as_windows_menu_for_nsapp",
        "set_as_help_menu_for_nsapp", "is_checked", "set_checked", "set_icon"}},
      {"tray",
       {"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title",
        "set_visible", "set_temp_dir_path", "set_icon_as_template", "set_show_menu_on_left_click"}},
      {"resources", {"close"}},
      {"dialog", {"ask", "confirm", "message", "open", "save"}},
      {"process", {"restart"}},
      {"updater", {"check", "download", "install", "download_and_install"}},
      {"startup", {"first_draw"}},
  };
  std::vector<std::string> out;
  for (const auto& [service, commands] : services) {
    for (const auto& command : commands) out.push_back("plugin:" + service + "|" + command);
  }
  return out;
}

}  // namespace

PermissionTable::PermissionTable(std::vector<std::string> commands) : commands_(std::move(commands)) {
  // allows uses binary_search, which needs this sort.
  std::sort(commands_.begin(), commands_.end());
}

const PermissionTable& PermissionTable::granted() {
  // Built once on first use; static local initialisation is thread-safe in C++.
  static const PermissionTable table(granted_commands());
  return table;
}

bool PermissionTable::allows(std::string_view command) const {
  return std::binary_search(commands_.begin(), commands_.end(), command);
}

Bridge::Bridge(std::string session_token, std::vector<std::string> page_origins,
               const PermissionTable& permissions)
    : token_(std::move(session_token)), origins_(std::move(page_origins)), permissions_(permissions) {}

void Bridge::add(std::string command, Handler handler) {
  // Checking at registration means no handler can exist for a command that handle would refuse
  // anyway.
  if (!permissions_.allows(command)) {
    throw std::logic_error("handler for a command the page may not call: " + command);
  }
  // Adding the same command again replaces its handler.
  handlers_[std::move(command)] = std::move(handler);
}

bool Bridge::caller_allowed(const Caller& caller) const {
  // The label must equal "main" exactly.
  if (caller.window_label != kMainWindowLabel) return false;
  const auto origin = origin_of(caller.page_url);
  // A URL without a usable origin is refused; otherwise the origin must match a listed one
  // exactly.
  return origin && std::find(origins_.begin(), origins_.end(), *origin) != origins_.end();
}

Outcome Bridge::handle(const Caller& caller, std::string_view message, const Responder::Send& send) {
  // Non-throwing parse: bad JSON yields a discarded value, which is not an object and so is
  // dropped.
  const json call = json::parse(message, nullptr, /*allow_exceptions=*/false);
  if (!call.is_object()) return Outcome::kDropped;
  const auto id_it = call.find("id");
  // Without an integer or string id no answer can be addressed, so the message is dropped
  // unanswered.
  if (id_it == call.end() || !(id_it->is_number_integer() || id_it->is_string())) {
    return Outcome::kDropped;
  }
  // From here on every path answers through respond.
  Responder respond(*id_it, send);

  const auto token = call.find("token");
  // The token is checked before the caller, so a forged call learns nothing about window or origin
  // checks.
  if (token == call.end() || !token->is_string() || token->get<std::string>() != token_) {
    respond.fail(code::kForbidden, "the call did not come from the client page");
    return Outcome::kRefused;
  }
  if (!caller_allowed(caller)) {
    respond.fail(code::kForbidden, "only the main window showing the client may call");
    return Outcome::kRefused;
  }
  const auto cmd = call.find("cmd");
  if (cmd == call.end() || !cmd->is_string()) {
    respond.fail(code::kMalformed, "the call names no command");
    return Outcome::kRefused;
  }
  const std::string command = cmd->get<std::string>();
  if (!permissions_.allows(command)) {
    respond.fail(code::kNotGranted, "command not allowed: " + command);
    return Outcome::kRefused;
  }
  json args = json::object();
  // Absent or null args become an empty object; any other non-object is refused.
  if (const auto a = call.find("args"); a != call.end() && !a->is_null()) {
    if (!a->is_object()) {
      respond.fail(code::kInvalidArgs, "arguments must be an object");
      return Outcome::kRefused;
    }
    args = *a;
  }
  const auto handler = handlers_.find(command);
  if (handler == handlers_.end()) {
    // A granted command with no handler is answered as unsupported but counts as dispatched.
    respond.fail(code::kUnsupported, command + " is not available in this shell");
    return Outcome::kDispatched;
  }
  try {
    // A handler may answer later by keeping a copy of respond; the shared state keeps the call
    // open until then.
    handler->second(args, respond);
  } catch (const std::exception& e) {
    // A handler fault must not take the page's promise (or the window) down.
    respond.fail(code::kFailed, e.what());
  }
  return Outcome::kDispatched;
}

}  // namespace matwise::bridge
