#pragma once

// Signed packages for the updater tests: key pairs and signatures made with
// the real minisign tool, tar.gz archives written with libarchive.

#include <archive.h>
#include <archive_entry.h>
#include <sodium.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace matwise::testing {

namespace fs = std::filesystem;

inline bool have_minisign() { return std::system("minisign -v >/dev/null 2>&1") == 0; }

inline std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_text(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string base64(const std::string& bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

// A fresh folder under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "matwise-update-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A minisign key pair without a password, in its own folder.
class SigningKey {
 public:
  SigningKey() {
    const std::string cmd = "minisign -G -f -W -p '" + (dir_.path() / "key.pub").string() + "' -s '" +
                            (dir_.path() / "key.sec").string() + "' >/dev/null 2>&1 </dev/null";
    ok_ = std::system(cmd.c_str()) == 0;
  }
  bool ok() const { return ok_; }
  // The public-key file, Base64-encoded into one line: the configured form.
  std::string public_key_setting() const { return base64(read_text(dir_.path() / "key.pub")); }
  std::string public_key_file() const { return read_text(dir_.path() / "key.pub"); }

  // The signature file of `data`, Base64-encoded as a manifest carries it.
  // Pre-hashed ("ED") by default; `legacy` signs the bytes themselves ("Ed").
  std::string sign(const std::string& data, bool legacy = false) const {
    const fs::path file = dir_.path() / "payload";
    const fs::path sig = dir_.path() / "payload.minisig";
    write_text(file, data);
    const std::string cmd = std::string("minisign -S") + (legacy ? " -l" : "") + " -s '" +
                            (dir_.path() / "key.sec").string() + "' -m '" + file.string() + "' -x '" +
                            sig.string() + "' >/dev/null 2>&1 </dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    return base64(read_text(sig));
  }

 private:
  TempDir dir_;
  bool ok_ = false;
};

struct TarEntry {
  std::string path;
  std::string content{};      // for files
  enum Kind { kFile, kDir, kSymlink } kind = kFile;
  std::string link{};         // for symlinks
  int mode = 0644;
};

inline std::string make_tar_gz(const std::vector<TarEntry>& entries) {
  std::string out;
  archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_pax_restricted(a);
  archive_write_open(
      a, &out, nullptr,
      [](archive*, void* user, const void* buf, size_t n) -> la_ssize_t {
        static_cast<std::string*>(user)->append(static_cast<const char*>(buf), n);
        return static_cast<la_ssize_t>(n);
      },
      nullptr);
  for (const TarEntry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.path.c_str());
    archive_entry_set_perm(entry, e.mode);
    if (e.kind == TarEntry::kDir) {
      archive_entry_set_filetype(entry, AE_IFDIR);
    } else if (e.kind == TarEntry::kSymlink) {
      archive_entry_set_filetype(entry, AE_IFLNK);
      archive_entry_set_symlink(entry, e.link.c_str());
    } else {
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_size(entry, static_cast<la_int64_t>(e.content.size()));
    }
    archive_write_header(a, entry);
    if (e.kind == TarEntry::kFile) archive_write_data(a, e.content.data(), e.content.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

// A program folder as a package holds it: one folder with the executable.
inline std::string program_package(const std::string& build) {
  return make_tar_gz({{"matwise", "", TarEntry::kDir, "", 0755},
                      {"matwise/matwise", "#!/bin/sh\necho " + build + "\n", TarEntry::kFile, "", 0755},
                      {"matwise/lib", "", TarEntry::kDir, "", 0755},
                      {"matwise/lib/data.txt", build, TarEntry::kFile, "", 0644}});
}

}  // namespace matwise::testing
