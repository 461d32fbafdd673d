/*
 * Swaps an installed program folder for the one inside a downloaded tar.gz. install_bundle creates
 * a staging folder beside the target, unpacks into its "new" subfolder, and locates the program
 * with program_folder. It then renames the installed folder to "old" and the new one into place,
 * using the replaceable FileMoves. Staging's destructor removes the staging folder on every exit,
 * which after success also deletes the previous program and after a failed unpack the partial
 * files.
 */
#include "core/update/install.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/update/unpack.hpp"

namespace matwise::update {

namespace fs = std::filesystem;

namespace {

// Removes the staging folder on every path out, unless told to keep it.
struct Staging {
  // This stays empty until mkdtemp succeeds, so a throw before that point removes nothing.
  fs::path dir;
  bool keep = false;
  ~Staging() {
    if (dir.empty() || keep) return;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

bool is_program(const fs::path& file) {
  struct stat st {};
  // stat follows symlinks; the entry must be a regular file with the owner's execute bit set.
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

// The unpacked program folder: the unpack root itself, or its one folder.
fs::path program_folder(const fs::path& root, std::string_view executable_name) {
  if (is_program(root / executable_name)) return root;
  std::vector<fs::path> entries;
  // Every entry except "." and ".." counts, hidden files included, so a single folder next to one
  // stray file is refused.
  for (const auto& e : fs::directory_iterator(root)) entries.push_back(e.path());
  if (entries.size() == 1 && fs::is_directory(fs::symlink_status(entries[0])) &&
      is_program(entries[0] / executable_name)) {
    return entries[0];
  }
  throw InstallError("the package does not hold the program \"" + std::string(executable_name) + "\"");
}

}  // namespace

void install_bundle(std::string_view archive, const fs::path& target, std::string_view executable_name,
                    const FileMoves& moves) {
  if (!fs::is_directory(target)) throw InstallError("the installed program " + target.string() + " is not a folder");
  const fs::path parent = target.parent_path();

  Staging staging;
  // The leading dot hides the folder, and the shared parent keeps it on the target's file system.
  // mkdtemp overwrites the XXXXXX in place, which is why the pattern is a mutable string.
  std::string pattern = (parent / ("." + target.filename().string() + "-update-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    throw InstallError("cannot write beside " + target.string() + ": " + std::strerror(errno));
  }
  staging.dir = pattern;
  const fs::path unpacked = staging.dir / "new";
  const fs::path previous = staging.dir / "old";
  fs::create_directory(unpacked);

  try {
    unpack_tar_gz(archive, unpacked);
  } catch (const UnpackError& e) {
    throw InstallError(e.what());
  }
  // This may throw InstallError; up to here the installed program has not been touched.
  const fs::path incoming = program_folder(unpacked, executable_name);

  try {
    moves.rename(target, previous);
  } catch (const fs::filesystem_error& e) {
    throw InstallError("cannot move the installed program aside: " + std::string(e.what()));
  }
  try {
    moves.rename(incoming, target);
  } catch (const fs::filesystem_error& e) {
    try {
      // The old program is put back so that `target` is as it was before the call.
      moves.rename(previous, target);
    } catch (const fs::filesystem_error& back) {
      staging.keep = true;  // the old program is only there now
      throw InstallError("cannot move the new program in (" + std::string(e.what()) +
                         ") nor the old one back (" + back.what() + "); it is kept at " + previous.string());
    }
    throw InstallError("cannot move the new program in: " + std::string(e.what()));
  }
  // The folder's own time tells the desktop the program changed.
  ::utimensat(AT_FDCWD, target.c_str(), nullptr, 0);
}

}  // namespace matwise::update
