/*
 * Unpacks a gzip tar from memory into a folder while refusing any entry whose name, link target or
 * type could escape it. Every entry passes `safe_entry_path`, a type check and, for a symlink,
 * `link_stays_inside` before its name is rewritten to a full path under the root and handed to
 * libarchive's disk writer. Both archive handles are owned by `unique_ptr`s, so a throw at any
 * entry still frees them.
 */
#include "core/update/unpack.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace matwise::update {
namespace {

// Splits on '/', dropping empty and "." parts, so "./a//b/" gives ["a", "b"] and an empty path
// gives none; ".." is kept for the callers to judge.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// A relative path without "..": stays in the tree by construction.
bool safe_entry_path(std::string_view path) {
  // A backslash is refused outright rather than being treated as a separator.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  for (std::string_view part : components(path)) {
    if (part == "..") return false;
  }
  // A name made only of "." and slashes, such as "./", has no components and is refused.
  return !components(path).empty();
}

using ReadArchive = std::unique_ptr<archive, decltype(&archive_read_free)>;
using WriteArchive = std::unique_ptr<archive, decltype(&archive_write_free)>;

}  // namespace

// Tracks depth below the root: it starts at the link's own folder, goes down one level per name
// and up one per "..", and fails the moment it goes negative. For entry "x" and target
// "y/../../z", depth goes 0, 1, 0, -1 and is refused.
bool link_stays_inside(std::string_view entry, std::string_view target) {
  if (target.empty() || target.front() == '/') return false;
  auto depth = static_cast<long>(components(entry).size()) - 1;  // the link's own directory
  for (std::string_view part : components(target)) {
    depth += part == ".." ? -1 : 1;
    if (depth < 0) return false;
  }
  return true;
}

void unpack_tar_gz(std::string_view data, const std::filesystem::path& root) {
  ReadArchive in(archive_read_new(), archive_read_free);
  archive_read_support_filter_gzip(in.get());
  archive_read_support_format_tar(in.get());
  if (archive_read_open_memory(in.get(), data.data(), data.size()) != ARCHIVE_OK) {
    throw UnpackError(std::string("the package is not a gzip-compressed tar: ") + archive_error_string(in.get()));
  }
  WriteArchive out(archive_write_disk_new(), archive_write_free);
  // libarchive's own guards as a second line behind the checks below. Its
  // absolute-path guard cannot be used: every entry is written under `root`
  // by its full path, after its relative name has been checked.
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM |
                                                ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                ARCHIVE_EXTRACT_SECURE_SYMLINKS);

  // Entry names are joined onto this only after they pass the checks, which is why libarchive's
  // absolute-path guard stays off.
  const std::string base = root.string() + "/";
  archive_entry* entry = nullptr;
  for (;;) {
    const int r = archive_read_next_header(in.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    // Only failed or fatal results stop here; warnings fall through.
    if (r < ARCHIVE_WARN) throw UnpackError(std::string("the package is damaged: ") + archive_error_string(in.get()));
    const char* raw_name = archive_entry_pathname(entry);
    const std::string name = raw_name ? raw_name : "";
    if (!safe_entry_path(name)) throw UnpackError("the package entry \"" + name + "\" leaves its folder");

    const mode_t type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK) {
      throw UnpackError("the package entry \"" + name + "\" is not a file, folder or link");
    }
    if (const char* hard = archive_entry_hardlink(entry)) {
      if (!safe_entry_path(hard)) throw UnpackError("the package link \"" + name + "\" leaves its folder");
      // A hard link's target passes the same relative-path check and is rewritten under the root
      // in the same way as the name.
      archive_entry_set_hardlink(entry, (base + hard).c_str());
    }
    if (type == AE_IFLNK) {
      const char* target = archive_entry_symlink(entry);
      if (!target || !link_stays_inside(name, target)) {
        throw UnpackError("the package link \"" + name + "\" points outside its folder");
      }
    }
    // Masking with 0777 drops the set-user-id, set-group-id and sticky bits but keeps the rwx
    // bits.
    archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
    archive_entry_set_pathname(entry, (base + name).c_str());

    if (archive_write_header(out.get(), entry) < ARCHIVE_WARN) {
      throw UnpackError("cannot write \"" + name + "\": " + archive_error_string(out.get()));
    }
    // Directories, links and empty files have no data blocks to copy.
    if (type == AE_IFREG && archive_entry_size(entry) > 0) {
      const void* block;
      size_t size;
      la_int64_t offset;
      for (;;) {
        const int rb = archive_read_data_block(in.get(), &block, &size, &offset);
        if (rb == ARCHIVE_EOF) break;
        if (rb < ARCHIVE_WARN) throw UnpackError(std::string("the package is damaged: ") + archive_error_string(in.get()));
        // The block's offset is passed through so that data lands at its stated place in the file.
        if (archive_write_data_block(out.get(), block, size, offset) < ARCHIVE_WARN) {
          throw UnpackError("cannot write \"" + name + "\": " + archive_error_string(out.get()));
        }
      }
    }
    if (archive_write_finish_entry(out.get()) < ARCHIVE_WARN) {
      throw UnpackError("cannot finish \"" + name + "\": " + archive_error_string(out.get()));
    }
  }
  // Closing can still fail after every entry is written, and that failure is reported as well.
  if (archive_write_close(out.get()) != ARCHIVE_OK) {
    throw UnpackError(std::string("cannot finish unpacking: ") + archive_error_string(out.get()));
  }
}

}  // namespace matwise::update
