#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace matwise::update {

class UnpackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Unpacks a gzip-compressed tar held in memory into `root`, an existing empty
// directory. Refuses the whole archive (throws UnpackError) at the first
// entry that would land outside `root`: an absolute path, a ".." component,
// a link whose target leads out, a path through a link, or a device, FIFO or
// socket. Permissions are kept without set-id bits; owners are not restored.
void unpack_tar_gz(std::string_view archive, const std::filesystem::path& root);

// True when the relative `target` of a link stored at `entry` stays inside
// the tree ("a/b" -> "../c" stays, "a" -> "../../x" and "/etc" leave).
bool link_stays_inside(std::string_view entry, std::string_view target);

}  // namespace matwise::update
