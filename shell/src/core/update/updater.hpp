#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/services.hpp"
#include "core/update/config.hpp"
#include "core/update/install.hpp"
#include "core/update/manifest.hpp"

namespace matwise::update {

// What went wrong, for the page to branch on; the client ignores them all.
namespace code {
inline constexpr std::string_view kCheckFailed = "check_failed";       // no endpoint gave a valid manifest
inline constexpr std::string_view kPlatformMissing = "platform_missing";
inline constexpr std::string_view kNoUpdate = "no_update";             // unknown or finished rid
inline constexpr std::string_view kDownloadFailed = "download_failed";
inline constexpr std::string_view kSignatureRefused = "signature_refused";
inline constexpr std::string_view kNotDownloaded = "not_downloaded";
inline constexpr std::string_view kInstallFailed = "install_failed";
}  // namespace code

class UpdateError : public std::runtime_error {
 public:
  UpdateError(std::string_view code, const std::string& message) : std::runtime_error(message), code_(code) {}
  std::string_view code() const { return code_; }

 private:
  std::string_view code_;
};

// Progress of a download, as sent to the page's channel.
using Progress = std::function<void(const nlohmann::json& event)>;

// The updater without threads or a page: check, download (verified before it
// is kept), install. Safe to call from several threads.
class UpdaterCore {
 public:
  struct Options {
    UpdaterConfig config;
    std::string current_version;
    std::vector<std::string> platform_keys;
    std::filesystem::path install_dir;  // the folder that is replaced
    std::string executable_name;        // must be in the package
    FileMoves moves{};
    std::function<void(const std::string&)> log = [](const std::string&) {};
  };
  explicit UpdaterCore(Options options);

  // The update record, or nothing when no newer build is published.
  std::optional<nlohmann::json> check();
  void download(long long rid, const Progress& progress);
  void install(long long rid);
  void download_and_install(long long rid, const Progress& progress);

 private:
  struct Pending {
    Manifest manifest;
    Package package;
    std::optional<std::string> bytes;  // set once downloaded and verified
  };
  Pending pending(long long rid);

  Options options_;
  SemVer current_;
  std::mutex mutex_;
  std::map<long long, Pending> pending_;
  long long next_rid_ = 1;
  std::mutex install_mutex_;
};

// Runs the core off the event thread and answers on it.
struct UpdaterThreads {
  std::function<void(std::function<void()>)> background;
  std::function<void(std::function<void()>)> to_ui;
};

// Delivers a channel message to the page (on the event thread).
using ChannelSend = std::function<void(const std::string& channel, const nlohmann::json& message)>;

class UpdaterService final : public Updater {
 public:
  UpdaterService(UpdaterCore& core, UpdaterThreads threads, ChannelSend send);
  void check(const bridge::json& args, const bridge::Responder& respond) override;
  void download(const bridge::json& args, const bridge::Responder& respond) override;
  void install(const bridge::json& args, const bridge::Responder& respond) override;
  void download_and_install(const bridge::json& args, const bridge::Responder& respond) override;

 private:
  void run(const bridge::Responder& respond, std::function<nlohmann::json()> work);
  Progress progress_for(const bridge::json& args);

  UpdaterCore& core_;
  UpdaterThreads threads_;
  ChannelSend send_;
};

}  // namespace matwise::update
