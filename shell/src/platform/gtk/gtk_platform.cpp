// GTK 3 + WebKitGTK 4.1 implementation of the platform interface.

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/url.hpp"
#include "platform/platform.hpp"

namespace matwise::platform {
namespace {

// Captured during static initialization. It is the fallback reference point for
// seconds_since_process_start when /proc cannot be read.
const auto loaded_at = std::chrono::steady_clock::now();

// Writes one line to standard error, prefixed with "matwise: ". It is used for failures that have
// no caller to report to, such as browser launch, restart and serving errors.
void log_warning(const std::string& message) { std::fprintf(stderr, "matwise: %s\n", message.c_str()); }

// ---------------------------------------------------------------- dialogs ---

class GtkDialogs final : public Dialogs {
 public:
  // GtkShellWindow's constructor sets this to its top-level window. Until then parent_ stays null
  // and dialogs open without a transient parent.
  void set_parent(GtkWindow* parent) { parent_ = parent; }

  // Builds a modal message dialog and reports the answer asynchronously: done receives true only
  // for GTK_RESPONSE_ACCEPT. The level maps to a GTK message type, except that an info-level
  // dialog with more than one button is shown as a question. For example, kInfo with kYesNo gives
  // GTK_MESSAGE_QUESTION, while kWarning with kYesNo stays a warning.
  void show_message(const MessageDialog& d, std::function<void(bool)> done) override {
    GtkMessageType type = GTK_MESSAGE_INFO;
    if (d.level == MessageDialog::Level::kWarning) type = GTK_MESSAGE_WARNING;
    if (d.level == MessageDialog::Level::kError) type = GTK_MESSAGE_ERROR;
    if (d.buttons != MessageDialog::Buttons::kOk && d.level == MessageDialog::Level::kInfo) {
      type = GTK_MESSAGE_QUESTION;
    }
    // GTK_BUTTONS_NONE is used because the buttons are added below with caller-chosen labels. The
    // message goes through "%s" so that percent signs in it are not read as format directives.
    GtkWidget* dialog = gtk_message_dialog_new(
        parent_, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type,
        GTK_BUTTONS_NONE, "%s", d.message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), d.title.c_str());
    // An empty label falls back to the GTK mnemonic default. The returned pointer points into d or
    // to a literal, and both outlive the immediate add_button call.
    const auto label = [](const std::string& chosen, const char* fallback) {
      return chosen.empty() ? fallback : chosen.c_str();
    };
    // Every case maps the affirmative button to GTK_RESPONSE_ACCEPT and the negative one to
    // GTK_RESPONSE_REJECT, which is the only distinction the response handler makes.
    switch (d.buttons) {
      case MessageDialog::Buttons::kYesNo:
        gtk_dialog_add_button(GTK_DIALOG(dialog), label(d.cancel_label, "_No"), GTK_RESPONSE_REJECT);
        gtk_dialog_add_button(GTK_DIALOG(dialog), label(d.ok_label, "_Yes"), GTK_RESPONSE_ACCEPT);
        break;
      case MessageDialog::Buttons::kOkCancel:
        gtk_dialog_add_button(GTK_DIALOG(dialog), label(d.cancel_label, "_Cancel"), GTK_RESPONSE_REJECT);
        gtk_dialog_add_button(GTK_DIALOG(dialog), label(d.ok_label, "_OK"), GTK_RESPONSE_ACCEPT);
        break;
      case MessageDialog::Buttons::kOk:
        gtk_dialog_add_button(GTK_DIALOG(dialog), label(d.ok_label, "_OK"), GTK_RESPONSE_ACCEPT);
        break;
    }
    // Pressing Enter activates the accept button.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    // Owned by the dialog; freed when it is destroyed, whichever way it goes.
    auto* pending = new std::function<void(bool)>(std::move(done));
    // The destroy notify runs when the dialog's data is released on destruction. If the response
    // handler has not already consumed the callback, for example because the parent window was
    // destroyed first, it answers false. Either way the callback is invoked once.
    g_object_set_data_full(G_OBJECT(dialog), "matwise-done", pending, [](gpointer p) {
      auto* fn = static_cast<std::function<void(bool)>*>(p);
      if (*fn) (*fn)(false);  // closed with its parent: answer "no"
      delete fn;
    });
    // The unary + turns the capture-less lambda into a plain function pointer that G_CALLBACK can
    // cast. std::exchange empties the stored function before calling it, so the destroy notify
    // triggered by gtk_widget_destroy finds it empty and does not answer a second time.
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* self, gint response, gpointer) {
                       auto* fn = static_cast<std::function<void(bool)>*>(
                           g_object_get_data(G_OBJECT(self), "matwise-done"));
                       if (fn && *fn) {
                         auto call = std::exchange(*fn, nullptr);
                         call(response == GTK_RESPONSE_ACCEPT);
                       }
                       gtk_widget_destroy(GTK_WIDGET(self));
                     }),
                     nullptr);
    // Returns at once; the answer arrives later from the main loop.
    gtk_widget_show_all(dialog);
  }

  // Opens a native file chooser and passes the chosen paths to done; cancelling or closing gives
  // an empty vector. Save mode is checked first, so a save dialog with directory set still picks a
  // file.
  void show_file(const FileDialog& d, std::function<void(std::vector<std::string>)> done) override {
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
    if (d.mode == FileDialog::Mode::kSave) action = GTK_FILE_CHOOSER_ACTION_SAVE;
    else if (d.directory) action = GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    // A null title lets the chooser use its own default. The accept and cancel labels are left to
    // the platform as well.
    GtkFileChooserNative* native =
        gtk_file_chooser_native_new(d.title.empty() ? nullptr : d.title.c_str(), parent_, action, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
    gtk_file_chooser_set_select_multiple(chooser, d.multiple);
    if (d.mode == FileDialog::Mode::kSave) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    // There are three cases for the starting point. An existing directory opens there. In save
    // mode, a file path is split into its folder, used only if it exists, and a suggested name.
    // Otherwise the path is preselected as a file. For example, "/home/u/report.csv" in save mode
    // opens /home/u with "report.csv" filled in.
    if (!d.default_path.empty()) {
      if (g_file_test(d.default_path.c_str(), G_FILE_TEST_IS_DIR)) {
        gtk_file_chooser_set_current_folder(chooser, d.default_path.c_str());
      } else if (d.mode == FileDialog::Mode::kSave) {
        gchar* dir = g_path_get_dirname(d.default_path.c_str());
        gchar* base = g_path_get_basename(d.default_path.c_str());
        if (g_file_test(dir, G_FILE_TEST_IS_DIR)) gtk_file_chooser_set_current_folder(chooser, dir);
        gtk_file_chooser_set_current_name(chooser, base);
        g_free(dir);
        g_free(base);
      } else {
        gtk_file_chooser_set_filename(chooser, d.default_path.c_str());
      }
    }
    for (const FileFilter& f : d.filters) {
      GtkFileFilter* filter = gtk_file_filter_new();
      gtk_file_filter_set_name(filter, f.name.c_str());
      for (const std::string& ext : f.extensions) {
        // Extensions are given without the dot: "csv" becomes the glob "*.csv", and "*" alone
        // matches everything. The temporary string lives until the end of the full expression, so
        // its pointer stays valid for the call.
        gtk_file_filter_add_pattern(filter, ext == "*" ? "*" : ("*." + ext).c_str());
      }
      gtk_file_chooser_add_filter(chooser, filter);
    }
    // This heap copy has no destroy notify, so the response handler deletes it itself.
    auto* pending = new std::function<void(std::vector<std::string>)>(std::move(done));
    // Converts the GSList of allocated filenames into std::strings and frees the list. It then
    // calls done, deletes the callback and drops the chooser reference taken by
    // gtk_file_chooser_native_new.
    g_signal_connect(native, "response", G_CALLBACK(+[](GtkNativeDialog* self, gint response, gpointer data) {
                       auto* fn = static_cast<std::function<void(std::vector<std::string>)>*>(data);
                       std::vector<std::string> paths;
                       if (response == GTK_RESPONSE_ACCEPT) {
                         GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(self));
                         for (GSList* it = files; it; it = it->next) {
                           paths.emplace_back(static_cast<char*>(it->data));
                         }
                         g_slist_free_full(files, g_free);
                       }
                       (*fn)(std::move(paths));
                       delete fn;
                       g_object_unref(self);
                     }),
                     pending);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
  }

 private:
  GtkWindow* parent_ = nullptr;
};

// ----------------------------------------------------------------- window ---

class GtkShellWindow final : public Window {
 public:
  // Builds one browser window from three parts: a private web context that serves web_.scheme
  // through on_scheme_request, a content manager that injects init_script and routes posted
  // messages to on_script_message, and the GTK window around the web view. The scheme and the
  // message handler are registered before the view exists and before the start URL loads. Signals
  // receive this, so the object must stay at one address; create_window keeps it behind a
  // unique_ptr, which never moves it.
  GtkShellWindow(const WindowConfig& config, WebViewConfig web, GtkDialogs& dialogs,
                 std::function<void(const std::string&)> open_in_browser, bool with_menu)
      : label_(config.label), web_(std::move(web)), open_in_browser_(std::move(open_in_browser)) {
    WebKitWebContext* context = webkit_web_context_new();
    webkit_web_context_register_uri_scheme(context, web_.scheme.c_str(), &GtkShellWindow::on_scheme_request,
                                           this, nullptr);
    // Secure so that the page is a secure context; CORS-enabled so that its
    // fetches to the API server carry our origin and are answered.
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, web_.scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, web_.scheme.c_str());

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // The script is injected into the top frame only, before any page script runs. Whatever
    // init_script defines therefore exists before the page's own scripts, and embedded frames do
    // not get it.
    WebKitUserScript* script = webkit_user_script_new(
        web_.init_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    // With the detailed signal name, only messages posted to the handler named
    // web_.message_handler reach on_script_message.
    const std::string signal = "script-message-received::" + web_.message_handler;
    g_signal_connect(content, signal.c_str(), G_CALLBACK(&GtkShellWindow::on_script_message), this);
    webkit_user_content_manager_register_script_message_handler(content, web_.message_handler.c_str());

    // The view takes its own references to the context and the content manager, so the local
    // references are dropped right after.
    web_view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                             "user-content-manager", content, nullptr));
    g_object_unref(context);
    g_object_unref(content);
    WebKitSettings* settings = webkit_web_view_get_settings(web_view_);
    webkit_settings_set_enable_developer_extras(settings, web_.developer_tools);
    // With developer tools on, page console output also goes to stdout, so
    // a window that stays blank can be diagnosed from a terminal.
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, web_.developer_tools);
    // Lets page JavaScript access the clipboard.
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
    g_signal_connect(web_view_, "decide-policy", G_CALLBACK(&GtkShellWindow::on_decide_policy), this);
    // Returning null from "create" refuses to build a new web view, so no second window is ever
    // opened from page script.
    g_signal_connect(web_view_, "create", G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* {
                       return nullptr;  // new windows were already sent to the browser by the policy
                     }),
                     nullptr);
    // Recovers from a web process that terminated by reloading the current page in a fresh
    // process, after logging which case occurred.
    g_signal_connect(web_view_, "web-process-terminated",
                     G_CALLBACK(+[](WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
                       log_warning(reason == WEBKIT_WEB_PROCESS_CRASHED ? "the web process crashed; reloading"
                                                                        : "the web process ran out of memory; reloading");
                       webkit_web_view_reload(view);
                     }),
                     nullptr);
    // The title is fixed for the whole run, so the page's document titles
    // (notify::title) are deliberately not copied to the window.

    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    // std::string(...) supplies the terminating null that c_str needs.
    gtk_window_set_title(window_, std::string(config.title).c_str());
    gtk_window_set_resizable(window_, config.resizable);
    gtk_window_set_decorated(window_, config.decorated);
    // The minimum applies to the page area, not to the menu bar above it.
    gtk_widget_set_size_request(GTK_WIDGET(web_view_), config.min_width, config.min_height);
    // From here on, message and file dialogs are transient for this window. With several windows,
    // the last one created is the parent.
    dialogs.set_parent(window_);

    // A vertical box holds the optional menu bar at its natural height, with the web view below
    // taking all remaining space.
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    int menu_height = 0;
    if (with_menu) {
      GtkWidget* menu = build_default_menu();
      gtk_box_pack_start(GTK_BOX(box), menu, FALSE, FALSE, 0);
      gtk_widget_show_all(menu);
      // The menu's natural height is measured after it is shown, so the default size can add it
      // and keep the page area at config.width by config.height. For example, 800x600 with a
      // 30-pixel menu bar gives an 800x630 default window.
      gtk_widget_get_preferred_height(menu, nullptr, &menu_height);
    }
    gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(web_view_), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window_), box);
    gtk_window_set_default_size(window_, config.width, config.height + menu_height);
    // Caches the last GDK state flags so that state() and the full-screen toggle can read them.
    // Returning FALSE lets other handlers see the event too.
    g_signal_connect(window_, "window-state-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEventWindowState* e, gpointer self) -> gboolean {
                       static_cast<GtkShellWindow*>(self)->gdk_state_ = e->new_window_state;
                       return FALSE;
                     }),
                     this);
    // Destroying any window ends the GTK main loop, so run() returns as soon as a window is
    // closed.
    g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { gtk_main_quit(); }), nullptr);

    // Loading starts before the window is shown; a hidden window still loads its page.
    webkit_web_view_load_uri(web_view_, web_.start_url.c_str());
    if (config.visible) gtk_widget_show_all(GTK_WIDGET(window_));
    if (config.focused) gtk_window_present(window_);
  }

  std::string_view label() const override { return label_; }

  // WebKit returns null before any load has been committed, and that case becomes an empty string.
  std::string current_url() const override {
    const char* uri = webkit_web_view_get_uri(web_view_);
    return uri ? uri : "";
  }

  // Fire and forget: with no cancellable and no callback, the script's result and errors are
  // discarded.
  void run_script(const std::string& script) override {
    webkit_web_view_evaluate_javascript(web_view_, script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
  }

  // GTK reports logical pixels; multiplying by the integer scale factor gives device pixels. For
  // example, a 1000x700 view at scale 2 reports an inner size of 2000x1400. The inner position is
  // set equal to the outer one. Dark is reported if the settings prefer a dark theme or the theme
  // name ends in "-dark", such as "Adwaita-dark".
  WindowState state() const override {
    WindowState s;
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
    s.scale_factor = scale;
    s.inner_width = gtk_widget_get_allocated_width(GTK_WIDGET(web_view_)) * scale;
    s.inner_height = gtk_widget_get_allocated_height(GTK_WIDGET(web_view_)) * scale;
    int w = 0, h = 0, x = 0, y = 0;
    gtk_window_get_size(window_, &w, &h);
    gtk_window_get_position(window_, &x, &y);
    s.outer_width = w * scale;
    s.outer_height = h * scale;
    s.outer_x = s.inner_x = x * scale;
    s.outer_y = s.inner_y = y * scale;
    // These three come from the flags cached by the window-state-event handler, so they stay false
    // until the first such event.
    s.fullscreen = gdk_state_ & GDK_WINDOW_STATE_FULLSCREEN;
    s.maximized = gdk_state_ & GDK_WINDOW_STATE_MAXIMIZED;
    s.minimized = gdk_state_ & GDK_WINDOW_STATE_ICONIFIED;
    s.focused = gtk_window_is_active(window_);
    s.visible = gtk_widget_get_visible(GTK_WIDGET(window_));
    gboolean prefer_dark = FALSE;
    gchar* theme = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &prefer_dark,
                 "gtk-theme-name", &theme, nullptr);
    s.dark = prefer_dark || (theme && g_str_has_suffix(theme, "-dark"));
    g_free(theme);
    return s;
  }

  // Reads the live maximized state rather than the cached flags.
  void toggle_maximize() override {
    if (gtk_window_is_maximized(window_)) gtk_window_unmaximize(window_);
    else gtk_window_maximize(window_);
  }

  // Does nothing unless developer tools were enabled in the config. Otherwise, if the inspector
  // already has a web view it is open, so the call closes it; if not, it opens.
  void toggle_developer_tools() override {
    if (!web_.developer_tools) return;
    WebKitWebInspector* inspector = webkit_web_view_get_inspector(web_view_);
    if (webkit_web_inspector_get_web_view(inspector)) webkit_web_inspector_close(inspector);
    else webkit_web_inspector_show(inspector);
  }

 private:
  // The platform's usual items; the program adds none of its own.
  GtkWidget* build_default_menu() {
    // Attaching the accel group to the window makes the listed shortcuts work whenever the window
    // has focus, even with the menus closed.
    GtkAccelGroup* accel = gtk_accel_group_new();
    gtk_window_add_accel_group(window_, accel);
    GtkWidget* bar = gtk_menu_bar_new();
    // Adds a mnemonic item to the bar and returns its empty submenu, which shares the window's
    // accel group.
    const auto submenu = [&](const char* title) {
      GtkWidget* item = gtk_menu_item_new_with_mnemonic(title);
      GtkWidget* menu = gtk_menu_new();
      gtk_menu_set_accel_group(GTK_MENU(menu), accel);
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
      gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
      return menu;
    };
    // Each entry stores its action as a plain function pointer on the item, and one shared
    // trampoline calls it with this window. Only capture-less lambdas convert to that pointer
    // type. A key of 0 means no shortcut.
    const auto entry = [&](GtkWidget* menu, const char* title, guint key, GdkModifierType mods,
                           void (*action)(GtkShellWindow*)) {
      GtkWidget* item = gtk_menu_item_new_with_mnemonic(title);
      if (key) gtk_widget_add_accelerator(item, "activate", accel, key, mods, GTK_ACCEL_VISIBLE);
      g_object_set_data(G_OBJECT(item), "matwise-action", reinterpret_cast<gpointer>(action));
      g_signal_connect(item, "activate", G_CALLBACK(+[](GtkMenuItem* self, gpointer win) {
                         auto fn = reinterpret_cast<void (*)(GtkShellWindow*)>(
                             g_object_get_data(G_OBJECT(self), "matwise-action"));
                         fn(static_cast<GtkShellWindow*>(win));
                       }),
                       this);
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    };
    const auto separator = [](GtkWidget* menu) {
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    };
    GtkWidget* app = submenu("_Matwise");
    // Hide here and Minimize in the Window menu both iconify the window.
    entry(app, "_Hide", GDK_KEY_h, GDK_CONTROL_MASK, [](GtkShellWindow* w) { gtk_window_iconify(w->window_); });
    separator(app);
    entry(app, "_Quit Matwise", GDK_KEY_q, GDK_CONTROL_MASK, [](GtkShellWindow*) { gtk_main_quit(); });

    // Editing keys reach the page directly; these items are for the mouse.
    GtkWidget* editing = submenu("_Edit");
    entry(editing, "_Undo", 0, GdkModifierType(0),
          [](GtkShellWindow* w) { webkit_web_view_execute_editing_command(w->web_view_, WEBKIT_EDITING_COMMAND_UNDO); });
    entry(editing, "_Redo", 0, GdkModifierType(0),
          [](GtkShellWindow* w) { webkit_web_view_execute_editing_command(w->web_view_, WEBKIT_EDITING_COMMAND_REDO); });
    separator(editing);
    entry(editing, "Cu_t", 0, GdkModifierType(0),
          [](GtkShellWindow* w) { webkit_web_view_execute_editing_command(w->web_view_, WEBKIT_EDITING_COMMAND_CUT); });
    entry(editing, "_Copy", 0, GdkModifierType(0),
          [](GtkShellWindow* w) { webkit_web_view_execute_editing_command(w->web_view_, WEBKIT_EDITING_COMMAND_COPY); });
    entry(editing, "_Paste", 0, GdkModifierType(0),
          [](GtkShellWindow* w) { webkit_web_view_execute_editing_command(w->web_view_, WEBKIT_EDITING_COMMAND_PASTE); });
    entry(editing, "Select _All", 0, GdkModifierType(0), [](GtkShellWindow* w) {
      webkit_web_view_execute_editing_command(w->web_view_, WEBKIT_EDITING_COMMAND_SELECT_ALL);
    });

    GtkWidget* view = submenu("_View");
    // F11 chooses its direction from the cached GDK flags, not from a live query.
    entry(view, "Toggle _Full Screen", GDK_KEY_F11, GdkModifierType(0), [](GtkShellWindow* w) {
      if (w->gdk_state_ & GDK_WINDOW_STATE_FULLSCREEN) gtk_window_unfullscreen(w->window_);
      else gtk_window_fullscreen(w->window_);
    });

    GtkWidget* window = submenu("_Window");
    entry(window, "_Minimize", GDK_KEY_m, GDK_CONTROL_MASK, [](GtkShellWindow* w) { gtk_window_iconify(w->window_); });
    entry(window, "_Zoom", 0, GdkModifierType(0), [](GtkShellWindow* w) { w->toggle_maximize(); });
    separator(window);
    // gtk_window_close behaves as if the user closed the window. If the window is then destroyed,
    // the destroy handler quits the main loop.
    entry(window, "_Close Window", GDK_KEY_w, GDK_CONTROL_MASK,
          [](GtkShellWindow* w) { gtk_window_close(w->window_); });
    return bar;
  }

  // Serves every request for the custom scheme. The URI's origin must equal scheme + "://" +
  // kAppHost exactly. Anything else, or a URI that origin_of cannot parse, fails with not-found.
  // Then web_.serve maps the path, or "/" if there is none, to a response; an exception from it is
  // logged and fails the request.
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<GtkShellWindow*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    // Only our own host is served; any other "matwise://" address is not ours.
    const auto origin = origin_of(uri ? uri : "");
    if (!origin || *origin != self->web_.scheme + "://" + std::string(kAppHost)) {
      GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such page: %s", uri ? uri : "");
      webkit_uri_scheme_request_finish_error(request, error);
      g_error_free(error);
      return;
    }
    SchemeResponse response;
    try {
      response = self->web_.serve(path ? path : "/");
    } catch (const std::exception& e) {
      log_warning(std::string("cannot serve ") + (uri ? uri : "") + ": " + e.what());
      GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_FAILED, "%s", e.what());
      webkit_uri_scheme_request_finish_error(request, error);
      g_error_free(error);
      return;
    }
    const gsize size = response.body.size();
    // The body is copied into GBytes, so the stream no longer depends on response once this
    // function returns.
    GBytes* bytes = g_bytes_new(response.body.data(), size);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);
    WebKitURISchemeResponse* reply = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    g_object_unref(stream);
    const std::string& type = response.content_type;
    // WebKit's content type gets only the media type before any ';'. The full value, including
    // parameters, still goes out in the Content-Type header. For example, "text/html;
    // charset=utf-8" sets "text/html". With no ';', find returns npos and substr keeps the whole
    // string.
    webkit_uri_scheme_response_set_content_type(reply, type.substr(0, type.find(';')).c_str());
    // Every served response has status 200; failures only arise through finish_error above.
    webkit_uri_scheme_response_set_status(reply, 200, nullptr);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", type.c_str());
    for (const auto& [name, value] : response.headers) {
      soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, reply);
    g_object_unref(reply);
  }

  // A string message is passed to web_.on_message together with the window label and the page
  // address current when the message arrives.
  static void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* self = static_cast<GtkShellWindow*>(data);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value)) return;  // our page script only ever posts JSON text
    gchar* text = jsc_value_to_string(value);
    const std::string url = self->current_url();
    self->web_.on_message(self->label_, url, text ? text : "");
    g_free(text);
  }

  // Returning TRUE means this handler settled the decision, here always by ignoring it. FALSE
  // leaves the decision to WebKit's default policy.
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data) {
    auto* self = static_cast<GtkShellWindow*>(data);
    switch (type) {
      case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
        // Pages that open a new window (links with a target, window.open)
        // go to the system browser; the shell has one window.
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        // The address goes to send_out, which opens only permitted kinds; the web view itself
        // never loads it.
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        self->send_out(uri ? uri : "");
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        const std::string address = uri ? uri : "";
        // mailto:, tel: and the like are never pages for the web view.
        if (address.starts_with("mailto:") || address.starts_with("tel:")) {
          self->send_out(address);
          webkit_policy_decision_ignore(decision);
          return TRUE;
        }
        return FALSE;
      }
      case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
        // Only here does WebKitGTK say whether the top frame is navigating:
        // the client's embedded frames (card form, videos) load in place, but
        // a top-level move to another site (hosted checkout, onboarding) opens
        // in the browser and the window stays on the client.
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        // For example, an iframe loading a card form returns here and loads in place. A top-level
        // move to a hosted checkout page fails is_client_address, goes to the browser, and the
        // window keeps its current page.
        if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
        const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
        const std::string address = uri ? uri : "";
        if (self->web_.is_client_address(address)) return FALSE;
        self->send_out(address);
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      default:
        return FALSE;
    }
  }

  // Everything leaving the web view passes here. Addresses that is_browser_address rejects are
  // only logged; the rest go to open_in_browser_, which create_window wires to
  // GtkPlatform::open_in_browser.
  void send_out(const std::string& url) {
    if (!is_browser_address(url)) {
      log_warning("not opening " + url + ": only web and mail addresses go to the browser");
      return;
    }
    open_in_browser_(url);
  }

  std::string label_;
  WebViewConfig web_;
  std::function<void(const std::string&)> open_in_browser_;
  // The view and window are held as plain pointers once packed into the GTK hierarchy; this class
  // never unrefs them.
  WebKitWebView* web_view_ = nullptr;
  GtkWindow* window_ = nullptr;
  // Last flags seen from window-state-event; zero until the first event.
  GdkWindowState gdk_state_ = GdkWindowState(0);
};

// --------------------------------------------------------------- platform ---

class GtkPlatform final : public Platform {
 public:
  // Records the executable path for relaunch, sets the program and application names GTK reports,
  // then initializes GTK. It returns false if GTK cannot start, for example without a display, and
  // removes GTK's own options from argc and argv. readlink does not null-terminate, so its byte
  // count n sizes the string. On failure (-1), executable_ stays empty and relaunch does nothing.
  bool init(int& argc, char**& argv) override {
    // Resolved now: after an update swaps the file, /proc/self/exe would name
    // the deleted old copy.
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) executable_.assign(path, static_cast<std::size_t>(n));
    g_set_prgname(std::string(AppIdentity::kIdentifier).c_str());
    g_set_application_name(std::string(AppIdentity::kProductName).c_str());
    return gtk_init_check(&argc, &argv);
  }

  // Must be called before create_window; windows created earlier get no menu.
  void install_default_menu() override { with_menu_ = true; }

  // Each window gets the shared dialogs and a callback into this platform's open_in_browser.
  // Windows live as long as the platform. The returned reference stays valid when the vector
  // grows, because the unique_ptr's target does not move.
  Window& create_window(const WindowConfig& window, WebViewConfig web_view) override {
    windows_.push_back(std::make_unique<GtkShellWindow>(
        window, std::move(web_view), dialogs_, [this](const std::string& url) { open_in_browser(url); },
        with_menu_));
    return *windows_.back();
  }

  Dialogs& dialogs() override { return dialogs_; }

  // First tries GIO's default handler for the URI and keeps its error text. On failure it spawns
  // xdg-open, found on PATH, without waiting. A warning with both reasons is logged only when both
  // attempts fail. Spawn success means only that xdg-open started.
  void open_in_browser(const std::string& url) override {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return;
    const std::string reason = error ? error->message : "unknown error";
    if (error) g_clear_error(&error);
    // Desktops without GIO's handler registry still tend to have xdg-open.
    // The address is one argv entry, never parsed by a shell.
    gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(url.c_str()), nullptr};
    if (g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error)) return;
    log_warning("cannot open " + url + " in the browser: " + reason + "; xdg-open: " +
                (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
  }

  // Queues task to run once from the main loop when it is idle; g_idle_add_full may be called from
  // any thread. The destroy notify deletes the heap copy after the run, or when the source is
  // removed without running.
  void post(std::function<void()> task) override {
    auto* heap = new std::function<void()>(std::move(task));
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        },
        heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  }

  // Blocks until gtk_main_quit is called, which closing a window or choosing Quit does.
  void run() override { gtk_main(); }
  void quit() override { gtk_main_quit(); }

  // Reports the version of the loaded library at run time, as three numbers joined with dots.
  std::string engine_version() const override {
    return "WebKitGTK " + std::to_string(webkit_get_major_version()) + "." +
           std::to_string(webkit_get_minor_version()) + "." + std::to_string(webkit_get_micro_version());
  }

  // No package format is reported on this platform.
  std::optional<std::string> bundle_type() const override { return std::nullopt; }

  // Subtracts the start time from /proc from the current CLOCK_BOOTTIME reading. For example, with
  // 100 ticks per second, start_ticks 123456 and a boot-time clock of 2000.5 s, the result is
  // 2000.5 - 1234.56 = 765.94 seconds. The fallback counts from static initialization instead, so
  // it leaves out the time before this file's statics ran.
  double seconds_since_process_start() const override {
    // Field 22 of /proc/self/stat is the start time in clock ticks after
    // boot, on the clock CLOCK_BOOTTIME reads. The name in field 2 may hold
    // spaces and parentheses, so the fields are counted after its last ')'.
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const auto name_end = line.rfind(')');
    timespec now{};
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    if (name_end != std::string::npos && ticks_per_second > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
      std::istringstream fields(line.substr(name_end + 1));
      std::string skipped;
      // The first token after the last ')' is field 3. Reading 19 tokens skips fields 3 through
      // 21, so the next read is field 22.
      for (int field = 3; field < 22; ++field) fields >> skipped;
      unsigned long long start_ticks = 0;
      if (fields >> start_ticks) {
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
               static_cast<double>(start_ticks) / static_cast<double>(ticks_per_second);
      }
    }
    // Without /proc, the earliest moment this program itself saw.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - loaded_at).count();
  }

  // execv replaces the process image and keeps the given argv. It returns only on failure, which
  // is logged, and the current process continues. It is skipped if init found no path.
  void relaunch(char** argv) override {
    if (executable_.empty()) return;
    execv(executable_.c_str(), argv);
    log_warning("cannot restart " + executable_ + ": " + g_strerror(errno));
  }

 private:
  std::string executable_;
  // Shared by all windows; its parent is whichever window was created last.
  GtkDialogs dialogs_;
  bool with_menu_ = false;
  std::vector<std::unique_ptr<GtkShellWindow>> windows_;
};

}  // namespace

// The only entry point from outside this file; the GTK types stay in the anonymous namespace.
std::unique_ptr<Platform> make_platform() { return std::make_unique<GtkPlatform>(); }

}  // namespace matwise::platform
