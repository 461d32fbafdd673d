#include "cli/commands.hpp"

#include <nlohmann/json.hpp>

#include <ostream>

#include "app/app.hpp"
#include "service_config/rules.hpp"
#include "service_config/store.hpp"

namespace matwise::cli {

db::Database& CommandContext::database() {
  if (!db_) db_ = app::open_database(settings);
  return *db_;
}

namespace {

int usage(CommandContext& ctx);

int config_command(CommandContext& ctx, Args args) {
  if (args.size() == 1 && args[0] == "get") {
    const auto config = ctx.database().transaction(
        [](db::Connection& c) { return service_config::read(c); }, db::TxMode::read);
    ctx.out << service_config::to_json(config).dump(2) << "\n";
    return 0;
  }
  if (args.size() == 3 && args[0] == "set") {
    const auto checked = service_config::check(args[1], args[2]);
    if (checked.error) {
      ctx.err << "config set: " << *checked.error << "\n";
      return 2;
    }
    ctx.database().transaction([&](db::Connection& c) { service_config::write(c, args[1], checked.stored); });
    ctx.out << args[1] << " = " << (checked.stored ? *checked.stored : "(none)") << "\n";
    return 0;
  }
  ctx.err << "usage: matwise-server config get | config set KEY VALUE\n";
  return 2;
}

int serve_command(CommandContext& ctx, Args args) {
  if (!args.empty()) {
    ctx.err << "usage: matwise-server serve\n";
    return 2;
  }
  app::setup_logging(ctx.settings.log_level);
  return app::serve(ctx.settings);
}

int help_command(CommandContext& ctx, Args) { return usage(ctx), 0; }

int usage(CommandContext& ctx) {
  ctx.err << "usage: matwise-server [command]\n\ncommands:\n";
  for (const auto& c : commands()) ctx.err << "  " << c.usage << "\n";
  return 2;
}

}  // namespace

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"serve", "serve                      run the service (the default)", serve_command},
      {"config", "config get                 print the service configuration\n"
                 "  config set KEY VALUE       set maintenance (true/false), maintenanceMessage,\n"
                 "                             androidAppLastVersion or androidAppLastMandatoryVersion (x.y.z)",
       config_command},
      {"help", "help                       this text", help_command},
  };
  return table;
}

int run(CommandContext& ctx, const std::vector<std::string>& args) {
  if (args.empty()) return serve_command(ctx, {});
  for (const auto& c : commands()) {
    if (c.name == args[0]) {
      try {
        return c.run(ctx, Args(args).subspan(1));
      } catch (const std::exception& e) {
        ctx.err << "matwise-server " << args[0] << ": " << e.what() << "\n";
        return 1;
      }
    }
  }
  ctx.err << "unknown command: " << args[0] << "\n";
  return usage(ctx);
}

}  // namespace matwise::cli
