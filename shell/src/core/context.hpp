#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app_identity.hpp"
#include "core/asset_table.hpp"
#include "core/bridge.hpp"
#include "core/update/config.hpp"

namespace matwise {

// Everything the window needs, decided before the event loop exists.
struct Context {
  WindowConfig window;
  const AssetTable* assets = nullptr;
  const bridge::PermissionTable* permissions = nullptr;
  std::string start_url;                 // what the window loads first
  std::optional<std::string> shell_url;  // MATWISE_SHELL_URL, when set
  std::vector<std::string> page_origins; // pages allowed to call the bridge
  bool developer_tools = false;
  // MATWISE_SHELL_EXIT_AFTER_FIRST_DRAW=1: print the cold-start time once the
  // page reports its first drawn screen, then quit (for the benchmark).
  bool exit_after_first_draw = false;
  // The origin the embedded client calls the API at; its documents' content
  // policy allows it.
  std::string api_origin;
  update::UpdaterConfig updater;         // refused settings stop start-up
};

class ContextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using GetEnv = update::GetEnv;

// Throws ContextError when a setting is unusable or the embedded table lacks
// its start page.
Context build_context(const AssetTable& assets, const GetEnv& getenv);

inline constexpr std::size_t kContextStackSize = 8 * 1024 * 1024;

// Runs `work` on a new thread with an 8 MiB stack and waits for it. False
// when no such thread could be created; `work` has then not run.
bool run_on_large_stack(const std::function<void()>& work, std::size_t stack_size = kContextStackSize);

}  // namespace matwise
