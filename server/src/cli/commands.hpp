#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.hpp"
#include "db/database.hpp"

namespace matwise::cli {

struct CommandContext {
  CommandContext(config::Settings s, std::ostream& o, std::ostream& e) : settings(std::move(s)), out(o), err(e) {}

  config::Settings settings;
  std::ostream& out;
  std::ostream& err;
  // Standard input unless a test gives another stream.
  std::istream* in = nullptr;

  // Opened and migrated on first use, so commands that need no database start fast.
  db::Database& database();

 private:
  std::unique_ptr<db::Database> db_;
};

using Args = std::span<const std::string>;

struct Command {
  std::string_view name;
  std::string_view usage;  // shown by `help`
  std::function<int(CommandContext&, Args)> run;
};

// The command table: a new command (such as `admin`) is one more entry here.
const std::vector<Command>& commands();

// Runs `args` (without the program name); no arguments means `serve`.
// Returns the process exit status: 0 success, 2 usage error, 1 failure.
int run(CommandContext& ctx, const std::vector<std::string>& args);

}  // namespace matwise::cli
