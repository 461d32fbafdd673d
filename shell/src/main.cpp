// The desktop program: one window hosting the embedded client.

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "core/app_identity.hpp"
#include "core/bridge.hpp"
#include "core/content_policy.hpp"
#include "core/content_type.hpp"
#include "core/context.hpp"
#include "core/page_script.hpp"
#include "core/path_resolve.hpp"
#include "core/services.hpp"
#include "core/update/updater.hpp"
#include "core/url.hpp"
#include "platform/platform.hpp"

namespace {

constexpr int kFatalStatus = 101;
constexpr const char* kMessageHandler = "matwise";

[[noreturn]] void fatal(const std::string& message) {
  std::fprintf(stderr, "matwise: %s\n", message.c_str());
  std::fflush(stderr);
  std::exit(kFatalStatus);
}

std::string random_token() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> byte(0, 255);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 16; ++i) {
    const unsigned b = byte(device);
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

std::filesystem::path running_executable(const char* argv0) {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n > 0) return std::filesystem::path(std::string(path, static_cast<std::size_t>(n)));
  return std::filesystem::absolute(argv0);
}

// Posts work to the event thread for as long as the event loop exists; an
// updater thread still on the network when the window closes finds it gone.
struct EventThreadGate {
  std::mutex mutex;
  matwise::platform::Platform* host = nullptr;
  void post(std::function<void()> task) {
    std::lock_guard lock(mutex);
    if (host) return host->post(std::move(task));
    // Kept, not destroyed: a task holds the call's answer, and dropping it
    // here would answer on this thread a page that no longer exists.
    new std::function<void()>(std::move(task));
  }
  void close() {
    std::lock_guard lock(mutex);
    host = nullptr;
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace matwise;

  // 1. The program's three services, in their order; its one command of its
  //    own is the start-up report. The updater is made once its settings are
  //    read (step 2).
  std::unique_ptr<platform::Platform> host = platform::make_platform();
  bool restart_requested = false;
  platform::Window* main_window = nullptr;

  // 2. The context is built on its own thread with an 8 MiB stack.
  std::optional<Context> context;
  std::string context_error;
  const bool ran = run_on_large_stack([&] {
    try {
      context = build_context(embedded_assets(), [](const char* name) { return std::getenv(name); });
    } catch (const std::exception& e) {
      context_error = e.what();
    }
  });
  if (!ran) fatal("unable to create thread with 8MiB stack");
  if (!context) fatal("creating the generated context failed: " + context_error);

  const std::filesystem::path executable = running_executable(argv[0]);
  update::UpdaterCore::Options updater_options{
      .config = context->updater,
      .current_version = std::string(AppIdentity::kVersion),
      .platform_keys = update::this_build_platform_keys(),
      .install_dir = context->updater.install_dir.empty() ? executable.parent_path()
                                                          : std::filesystem::path(context->updater.install_dir),
      .executable_name = executable.filename().string(),
      .log = [](const std::string& line) { std::fprintf(stderr, "matwise: updater: %s\n", line.c_str()); },
  };
  // Never freed: an updater thread may still be waiting on the network when
  // the program ends, and must not find these gone.
  auto* updater_core = new update::UpdaterCore(std::move(updater_options));
  auto event_thread = std::make_shared<EventThreadGate>();
  event_thread->host = host.get();

  // 3. Event loop, default menu, then the services.
  if (!host->init(argc, argv)) fatal("running the application failed: no display to open a window on");
  host->install_default_menu();

  bridge::Bridge bridge(random_token(), context->page_origins, *context->permissions);
  register_builtin_services(bridge, ServiceDeps{
                                        .app = {host->engine_version(), host->bundle_type()},
                                        .main_window = [&] { return main_window; },
                                    });
  // The checks and downloads wait on the network, so they run on their own
  // threads and answer on the event thread.
  auto* updater = new update::UpdaterService(
      *updater_core,
      {.background = [](std::function<void()> work) { std::thread(std::move(work)).detach(); },
       .to_ui = [event_thread](std::function<void()> task) { event_thread->post(std::move(task)); }},
      [&](const std::string& channel, const bridge::json& message) {
        if (!main_window || !bridge.caller_allowed({std::string(kMainWindowLabel), main_window->current_url()})) {
          return;
        }
        main_window->run_script(channel_script(bridge::json(channel).dump(),
                                               message.dump(-1, ' ', true, bridge::json::error_handler_t::replace)));
      });
  register_updater_service(bridge, *updater);
  register_dialog_service(bridge, host->dialogs());
  register_process_service(bridge, [&] {
    restart_requested = true;
    // Quit after the answer has been handed to the page.
    host->post([&] { host->quit(); });
  });
  register_startup_service(bridge, [&] {
    if (!context->exit_after_first_draw) return;
    std::printf("first draw: %.3f s\n", host->seconds_since_process_start());
    std::fflush(stdout);
    host->post([&] { host->quit(); });
  });

  // 4. The main window on the start page.
  const AssetTable& assets = *context->assets;
  const std::vector<std::string> origins = context->page_origins;
  platform::WebViewConfig web;
  web.start_url = context->start_url;
  web.scheme = std::string(kAppScheme);
  const ResponsePolicy policy(context->api_origin);
  web.serve = [&assets, &policy](std::string_view path) {
    const ResolvedAsset found = resolve_asset(assets, path);
    platform::SchemeResponse response{assets.decompress(*found.entry),
                                      std::string(content_type_for(found.entry->key)), {}};
    response.headers = policy.headers_for(response.content_type, response.body);
    return response;
  };
  web.init_script = page_bridge_script(bridge.session_token(), kMessageHandler);
  web.message_handler = kMessageHandler;
  web.developer_tools = context->developer_tools;
  web.is_client_address = [origins](std::string_view url) {
    const auto origin = origin_of(url);
    return origin && std::find(origins.begin(), origins.end(), *origin) != origins.end();
  };
  web.on_message = [&](std::string_view label, std::string_view page_url, std::string_view message) {
    const bridge::Caller caller{std::string(label), std::string(page_url)};
    bridge.handle(caller, message, [&, label = std::string(label)](const bridge::json& answer) {
      // An answer is only handed to a page that may still call: a page that
      // has since moved elsewhere does not see it.
      if (!main_window || main_window->label() != label) return;
      if (!bridge.caller_allowed({label, main_window->current_url()})) return;
      main_window->run_script(
          settle_script(answer.dump(-1, ' ', true, bridge::json::error_handler_t::replace)));
    });
  };
  main_window = &host->create_window(context->window, std::move(web));

  host->run();
  event_thread->close();
  main_window = nullptr;
  if (restart_requested) {
    host->relaunch(argv);
    fatal("restarting the application failed");
  }
  return 0;
}
