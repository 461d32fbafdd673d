/*
 * Loads or creates 32-byte random keys kept hex-encoded in DATA_DIR/secrets. load_secret_key
 * restricts the directory to its owner and creates the named file once, through a temporary file
 * and a hard link. Otherwise it reads the existing file back with read_key. load_token_secret is
 * that call for token.key. Key material in load_secret_key's local buffers is wiped with
 * sodium_memzero once it is no longer needed.
 */
#include "config/token_secret.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace matwise::config {
namespace {

constexpr std::size_t kKeyBytes = 32;

// Builds the message from errno, so it must be called before anything else can change errno.
std::runtime_error sys_error(const std::string& what, const std::filesystem::path& p) {
  return std::runtime_error(what + " " + p.string() + ": " + std::strerror(errno));
}

std::string read_key(const std::filesystem::path& file) {
  // Tighten a key file someone loosened, rather than keep serving with a readable key.
  struct stat st {};
  // Any group or other permission bit (mode & 077) makes the file owner-only again before it is
  // read.
  if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(file.c_str(), 0600);
  std::ifstream in(file);
  std::string hex;
  in >> hex;
  std::vector<unsigned char> key(kKeyBytes);
  std::size_t len = 0;
  // The file must hold exactly 64 hex characters decoding to 32 bytes; anything else, an empty
  // file included, is reported as damaged.
  if (hex.size() != kKeyBytes * 2 ||
      sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &len, nullptr) != 0 ||
      len != kKeyBytes) {
    throw std::runtime_error("key file " + file.string() + " is damaged; remove it to make a new one");
  }
  return std::string(reinterpret_cast<const char*>(key.data()), key.size());
}

}  // namespace

std::string load_token_secret(const std::filesystem::path& data_dir) { return load_secret_key(data_dir, "token.key"); }

std::string load_secret_key(const std::filesystem::path& data_dir, const std::string& file_name) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
  const auto dir = data_dir / "secrets";
  std::filesystem::create_directories(dir);
  if (::chmod(dir.c_str(), 0700) != 0) throw sys_error("cannot restrict", dir);
  const auto file = dir / file_name;

  unsigned char key[kKeyBytes];
  // A fresh key is drawn on every call but used only when this call creates the file; otherwise it
  // is wiped unused.
  randombytes_buf(key, sizeof key);
  char hex[kKeyBytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, key, sizeof key);

  // Written whole to a private temporary file, then linked into place: when
  // two instances start together one key wins and both read a complete file.
  if (!std::filesystem::exists(file)) {
    // The process id in the temporary name keeps two instances starting together from writing the
    // same temporary file.
    const auto tmp = dir / (file_name + "." + std::to_string(::getpid()) + ".tmp");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw sys_error("cannot create", tmp);
    std::string line = std::string(hex) + "\n";
    const bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    sodium_memzero(line.data(), line.size());
    const bool linked = ok && ::link(tmp.c_str(), file.c_str()) == 0;
    // errno is saved before remove, which may overwrite it, so the error reported below is the
    // link's.
    const int link_errno = errno;
    std::filesystem::remove(tmp);
    if (linked) {
      sodium_memzero(hex, sizeof hex);
      return std::string(reinterpret_cast<const char*>(key), sizeof key);
    }
    errno = link_errno;
    // EEXIST means another instance linked its key first. That file is then read below, so both
    // instances use the same key.
    if (!ok || link_errno != EEXIST) throw sys_error("cannot write", file);
  }
  sodium_memzero(hex, sizeof hex);
  sodium_memzero(key, sizeof key);
  return read_key(file);
}

}  // namespace matwise::config
