#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace matwise::update {

class InstallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The moves the swap makes; tests replace them to make one fail.
struct FileMoves {
  std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)> rename =
      [](const std::filesystem::path& from, const std::filesystem::path& to) { std::filesystem::rename(from, to); };
};

// Replaces the installed program, the directory `target` holding the
// executable `executable_name`, with the one in the package `archive` (a
// tar.gz whose entries are that directory's contents, at the top level or
// under one folder). The package is unpacked into a fresh folder beside
// `target` (same file system, so the swap is two renames); the installed
// program is moved aside, the new one moved in, and the old one put back if
// that fails. Throws InstallError; `target` is then as it was.
void install_bundle(std::string_view archive, const std::filesystem::path& target,
                    std::string_view executable_name, const FileMoves& moves = {});

}  // namespace matwise::update
