#include <iostream>

#include "cli/commands.hpp"

int main(int argc, char** argv) {
  try {
    matwise::cli::CommandContext ctx{matwise::config::load_settings_from_environment(), std::cout, std::cerr};
    return matwise::cli::run(ctx, std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "matwise-server: " << e.what() << "\n";
    return 1;
  }
}
