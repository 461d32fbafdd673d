/*
 * Prepares the start-up Context from the embedded asset table, environment variables and build
 * settings. Each kind of setting failure is turned into ContextError, so the caller catches one
 * type. run_on_large_stack lets a caller run such work on a thread with a chosen stack size and
 * still see its exceptions on the calling thread.
 */
#include "core/context.hpp"

#include <pthread.h>

#include <cstring>
#include <exception>

#include "client_settings.hpp"
#include "core/content_policy.hpp"
#include "core/url.hpp"
#include "update_settings.hpp"

namespace matwise {

Context build_context(const AssetTable& assets, const GetEnv& getenv) {
  Context ctx;
  ctx.assets = &assets;
  ctx.permissions = &bridge::PermissionTable::granted();

  const AssetEntry* start = assets.find("/" + std::string(kStartPage));
  if (!start) throw ContextError("the embedded client has no /index.html");
  try {
    // Decompressing the start page here means a damaged one stops start-up with a ContextError
    // carrying the AssetError's message.
    assets.decompress(*start);
  } catch (const AssetError& e) {
    throw ContextError(e.what());
  }

  ctx.page_origins.emplace_back(kAppOrigin);
  ctx.start_url = std::string(kAppOrigin) + "/";
  // A non-empty MATWISE_SHELL_URL replaces the start URL and adds its origin to the pages allowed
  // to call the bridge, next to the app origin.
  if (const char* url = getenv("MATWISE_SHELL_URL"); url && *url) {
    if (!is_http_address(url)) {
      throw ContextError("MATWISE_SHELL_URL must be an http:// or https:// address with a host");
    }
    ctx.shell_url = url;
    ctx.start_url = url;
    ctx.page_origins.push_back(*origin_of(url));
  }
  if (const char* tools = getenv("MATWISE_SHELL_DEVTOOLS"); tools && std::strcmp(tools, "1") == 0) {
    ctx.developer_tools = true;
  }
  if (const char* once = getenv("MATWISE_SHELL_EXIT_AFTER_FIRST_DRAW"); once && std::strcmp(once, "1") == 0) {
    ctx.exit_after_first_draw = true;
  }
  try {
    ctx.api_origin = client_api_origin(MATWISE_CLIENT_API_BASE_URL);
  } catch (const std::invalid_argument& e) {
    throw ContextError(e.what());
  }
  try {
    ctx.updater = update::read_updater_config({MATWISE_UPDATE_URL_DEFAULT, MATWISE_UPDATE_PUBKEY_DEFAULT}, getenv);
  } catch (const update::ConfigError& e) {
    throw ContextError(e.what());
  }
  return ctx;
}

namespace {

struct ThreadWork {
  const std::function<void()>* work;
  std::exception_ptr error;
};

void* thread_main(void* arg) {
  auto* w = static_cast<ThreadWork*>(arg);
  try {
    (*w->work)();
  } catch (...) {
    // An exception may not leave a thread's start routine without ending the program, so it is
    // stored for the joining thread to rethrow.
    w->error = std::current_exception();
  }
  return nullptr;
}

}  // namespace

bool run_on_large_stack(const std::function<void()>& work, std::size_t stack_size) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  // w stays in this frame, and the join below keeps that frame alive until the thread has finished
  // with it.
  ThreadWork w{&work, nullptr};
  pthread_t thread;
  const bool created = pthread_attr_setstacksize(&attr, stack_size) == 0 &&
                       pthread_create(&thread, &attr, thread_main, &w) == 0;
  pthread_attr_destroy(&attr);
  if (!created) return false;
  pthread_join(thread, nullptr);
  // The caller decides what a failure of the work means; it crosses back here.
  if (w.error) std::rethrow_exception(w.error);
  return true;
}

}  // namespace matwise
