/*
 * Dispatches the server's command-line subcommands. run looks up the first argument in the table
 * from commands(), passes the remaining arguments to that entry's handler, and turns any escaping
 * std::exception into exit status 1. Handlers write results to ctx.out and problems to ctx.err,
 * returning 0 on success, 2 on bad usage and 1 when the operation itself fails. The database is
 * opened lazily through CommandContext::database(), so serve and help, which never call it here,
 * start without it. config, admin and academy do their writes inside one database transaction.
 */
#include "cli/commands.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <termios.h>
#include <unistd.h>

#include "academies/store.hpp"
#include "app/app.hpp"
#include "auth/accounts.hpp"
#include "domain/error.hpp"
#include "http/error.hpp"
#include "service_config/rules.hpp"
#include "service_config/store.hpp"
#include "stages/service.hpp"
#include "util/text.hpp"

namespace matwise::cli {

// The first call opens the database from the settings; later calls return the same pool, which
// lives as long as the context.
db::Database& CommandContext::database() {
  if (!db_) db_ = app::open_database(settings);
  return *db_;
}

namespace {

int usage(CommandContext& ctx);

int config_command(CommandContext& ctx, Args args) {
  // get reads in a read-mode transaction and prints the configuration as JSON indented by two
  // spaces.
  if (args.size() == 1 && args[0] == "get") {
    const auto config = ctx.database().transaction(
        [](db::Connection& c) { return service_config::read(c); }, db::TxMode::read);
    ctx.out << service_config::to_json(config).dump(2) << "\n";
    return 0;
  }
  if (args.size() == 3 && args[0] == "set") {
    // check validates the key and value before anything is written, so an error leaves the stored
    // configuration untouched and exits with 2. When check yields no stored value, that absence is
    // written and echoed as "(none)".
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

// The password comes from MATWISE_ADMIN_PASSWORD or the first line of
// standard input, never from the command line (which other users can see).
std::string admin_password(CommandContext& ctx) {
  // The environment value wins only when it is non-empty; an empty variable falls through to
  // standard input.
  if (const char* v = std::getenv("MATWISE_ADMIN_PASSWORD"); v && *v) return v;
  // On a terminal, echo is switched off while the line is read and restored afterwards. A newline
  // is then printed because the user's Enter was not echoed.
  const bool tty = ::isatty(STDIN_FILENO);
  termios saved{};
  if (tty) {
    ctx.err << "password: " << std::flush;
    ::tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  // A stream in ctx.in replaces std::cin.
  std::getline(ctx.in ? *ctx.in : std::cin, line);
  if (tty) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    ctx.err << "\n";
  }
  // Drops a trailing carriage return so that a password piped from a CRLF file matches what was
  // typed.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

int admin_command(CommandContext& ctx, Args args) {
  const char* usage_text =
      "usage: matwise-server admin create --email EMAIL [--first-name NAME] [--last-name NAME]\n"
      "       (password from MATWISE_ADMIN_PASSWORD or standard input)\n";
  if (args.empty() || args[0] != "create") {
    ctx.err << usage_text;
    return 2;
  }
  std::string email, first = "Admin", last = "Matwise";
  for (std::size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) {
      ctx.err << usage_text;
      return 2;
    }
    if (args[i] == "--email") email = args[i + 1];
    else if (args[i] == "--first-name") first = args[i + 1];
    else if (args[i] == "--last-name") last = args[i + 1];
    else {
      ctx.err << usage_text;
      return 2;
    }
  }
  // The address is normalized before it is checked, so the validated and stored forms are the
  // same. With no --email, the empty string fails here with status 2.
  email = users::normalize_email(email);
  if (!util::valid_email(email)) {
    ctx.err << "admin create: a valid --email is required\n";
    return 2;
  }
  // The password is read only after the arguments pass, so a usage error never prompts.
  const auto password = admin_password(ctx);
  if (auto problem = auth::accounts::admin_password_problem(password)) {
    ctx.err << "admin create: " << *problem << "\n";
    return 2;
  }
  try {
    const auto id = ctx.database().transaction([&](db::Connection& c) {
      users::NewUser user;
      user.email = email;
      user.first_name = first;
      user.last_name = last;
      user.is_admin = true;
      // create_verified runs inside the write transaction; if it throws, nothing is committed.
      return auth::accounts::create_verified(c, user, password);
    });
    ctx.out << "administrator " << email << " created (id " << id << ")\n";
    return 0;
  } catch (const domain::Error& e) {
    // Only a conflict is answered here, with status 1. Other domain errors propagate to run, which
    // prints them and also exits with 1.
    if (e.kind() != domain::Error::Kind::conflict) throw;
    ctx.err << "admin create: an account with this e-mail already exists\n";
    return 1;
  }
}

// Approval happens outside the client: the platform team checks a draft,
// then this makes it a live academy with its owner's membership.
int academy_command(CommandContext& ctx, Args args) {
  std::int64_t id = 0;
  if (args.size() == 2 && args[0] == "approve") {
    const auto& text = args[1];
    // from_chars must consume the whole argument: "12x" leaves end short and "" fails, and both
    // reset id to 0. Like any non-positive id, that becomes a usage error.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end != text.data() + text.size()) id = 0;
  }
  if (id <= 0) {
    ctx.err << "usage: matwise-server academy approve ID\n";
    return 2;
  }
  try {
    ctx.database().transaction([&](db::Connection& c) { academies::approve(c, id); });
    ctx.out << "academy " << id << " approved\n";
    return 0;
  } catch (const domain::Error& e) {
    // A not_found kind is reported as a missing academy; every other domain error gets the
    // already-approved message.
    ctx.err << "academy approve: "
            << (e.kind() == domain::Error::Kind::not_found ? "no such academy" : "the academy is already approved")
            << "\n";
    return 1;
  }
}

// Reviewing workshops from the command line, until the administration
// screens exist.
int stage_command(CommandContext& ctx, Args args) {
  std::int64_t id = 0;
  if (args.size() == 2 && args[0] == "validate") {
    const auto& text = args[1];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end != text.data() + text.size()) id = 0;
  }
  if (id <= 0) {
    ctx.err << "usage: matwise-server stage validate ID\n";
    return 2;
  }
  // validate_unattended is given the whole database rather than a connection, so no transaction is
  // opened here. An empty result is reported as an unknown workshop.
  const auto stage = stages::validate_unattended(ctx.database(), id);
  if (!stage) {
    ctx.err << "stage validate: no such workshop\n";
    return 1;
  }
  ctx.out << "workshop " << id << " \"" << stage->title << "\": " << stage->status << "\n";
  return 0;
}

int serve_command(CommandContext& ctx, Args args) {
  if (!args.empty()) {
    ctx.err << "usage: matwise-server serve\n";
    return 2;
  }
  // Logging is set up only on this path; the other commands write plain text to out and err.
  app::setup_logging(ctx.settings.log_level);
  return app::serve(ctx.settings);
}

// The comma operator discards usage's status 2, so help itself exits with 0.
int help_command(CommandContext& ctx, Args) { return usage(ctx), 0; }

int usage(CommandContext& ctx) {
  ctx.err << "usage: matwise-server [command]\n\ncommands:\n";
  // The multi-line usage strings in the table already carry the indentation for their continuation
  // lines.
  for (const auto& c : commands()) ctx.err << "  " << c.usage << "\n";
  return 2;
}

}  // namespace

// Built once on the first call; its order is the order in which help lists the commands.
const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"serve", "serve                      run the service (the default)", serve_command},
      {"config", "config get                 print the service configuration\n"
                 "  config set KEY VALUE       set maintenance (true/false), maintenanceMessage,\n"
                 "                             androidAppLastVersion or androidAppLastMandatoryVersion (x.y.z)",
       config_command},
      {"admin", "admin create --email EMAIL [--first-name NAME] [--last-name NAME]\n"
                "                             create a verified administrator (password from\n"
                "                             MATWISE_ADMIN_PASSWORD or standard input)",
       admin_command},
      {"academy", "academy approve ID         approve a draft academy (its owner becomes a member)", academy_command},
      {"stage", "stage validate ID          validate a workshop (it shows to the members it is meant for)",
       stage_command},
      {"help", "help                       this text", help_command},
  };
  return table;
}

int run(CommandContext& ctx, const std::vector<std::string>& args) {
  // With no arguments the service starts, as if serve had been given.
  if (args.empty()) return serve_command(ctx, {});
  for (const auto& c : commands()) {
    if (c.name == args[0]) {
      try {
        // subspan(1) drops the command name, so each handler sees only its own arguments.
        return c.run(ctx, Args(args).subspan(1));
      } catch (const std::exception& e) {
        ctx.err << "matwise-server " << args[0] << ": " << e.what() << "\n";
        return 1;
      }
    }
  }
  // An unknown name prints the full usage and therefore exits with 2.
  ctx.err << "unknown command: " << args[0] << "\n";
  return usage(ctx);
}

}  // namespace matwise::cli
