/*
 * Finds, fetches, verifies and installs published updates, and exposes those steps as bridge
 * commands. `UpdaterCore::check` asks each configured endpoint in turn for a manifest and, if a
 * newer version has a package for this build, stores it under a fresh rid. `download` fetches that
 * package, checks its minisign signature and only then keeps the bytes; `install` needs those
 * bytes and drops the rid once it succeeds. `UpdaterService` checks the rid, runs each step on a
 * background thread, sends progress to a page channel and delivers the answer on the event thread.
 */
#include "core/update/updater.hpp"

#include <optional>

#include "core/update/http.hpp"
#include "core/update/minisign.hpp"

namespace matwise::update {

using nlohmann::json;

namespace {
// The program with its embedded client is about 15 MB; a download far past
// that is no package of ours, and is held in memory until its signature holds.
constexpr std::size_t kMaxPackageBytes = 512 * 1024 * 1024;
}  // namespace

// The current version is parsed once here, so a bad version fails at construction rather than at
// each check.
UpdaterCore::UpdaterCore(Options options) : options_(std::move(options)) {
  const auto current = parse_semver(options_.current_version);
  if (!current) throw std::invalid_argument("the program version is not a semantic version");
  current_ = *current;
}

std::optional<json> UpdaterCore::check() {
  const UpdaterConfig& config = options_.config;
  // A disabled updater reports no update without touching the network.
  if (!config.enabled()) return std::nullopt;

  std::optional<Manifest> manifest;
  std::string reasons;
  // Each failure is logged and also joined with "; " into the message thrown if no endpoint
  // succeeds.
  const auto note = [&](const std::string& reason) {
    options_.log(reason);
    reasons += (reasons.empty() ? "" : "; ") + reason;
  };
  // The last platform key is split at its first dash, so "linux-x86_64" gives target "linux" and
  // arch "x86_64"; a key without a dash gives an empty arch.
  const std::string os = options_.platform_keys.empty() ? "" : options_.platform_keys.back();
  for (const std::string& endpoint : config.endpoints) {
    // "{{target}}" and "{{arch}}" come from the plain key "<os>-<arch>".
    const auto dash = os.find('-');
    const std::string url = fill_endpoint(endpoint, options_.current_version, os.substr(0, dash),
                                          dash == std::string::npos ? "" : os.substr(dash + 1), "app");
    HttpResponse response;
    try {
      response = http_get({.url = url, .accept = "application/json",
                           .allow_insecure_localhost = config.allow_insecure_localhost,
                           .max_bytes = kMaxManifestBytes});
    } catch (const HttpError& e) {
      note(e.what());
      continue;
    }
    // A 204 from any endpoint ends the check with no update, and later endpoints are not asked.
    if (response.status == 204) return std::nullopt;
    if (response.status < 200 || response.status > 299) {
      note(url + " answered " + std::to_string(response.status));
      continue;
    }
    try {
      manifest = read_manifest(response.body);
      // The first endpoint with a valid manifest wins, and the remaining ones are skipped.
      break;
    } catch (const ManifestError& e) {
      note(url + ": " + e.what());
    }
  }
  if (!manifest) throw UpdateError(code::kCheckFailed, "no update endpoint gave a valid manifest: " + reasons);
  // An equal or older manifest is not an update: "1.2.0-beta" against a current "1.2.0" compares
  // as -1.
  if (compare(manifest->semver, current_) <= 0) return std::nullopt;

  auto package = choose_package(*manifest, options_.platform_keys);
  if (!package) {
    throw UpdateError(code::kPlatformMissing,
                      "the manifest has no package for " + (options_.platform_keys.empty() ? std::string("this build")
                                                                                          : options_.platform_keys[0]));
  }
  // The package address is checked here, before the package is stored, so `download` only fetches
  // addresses that passed this test.
  if (!is_allowed_update_address(package->url, config.allow_insecure_localhost)) {
    throw UpdateError(code::kCheckFailed, "the package address " + package->url + " is not an https:// address");
  }

  json record = {{"currentVersion", options_.current_version},
                 {"version", manifest->version},
                 {"date", manifest->pub_date ? json(*manifest->pub_date) : json(nullptr)},
                 {"body", manifest->notes ? json(*manifest->notes) : json(nullptr)},
                 {"rawJson", manifest->raw}};
  // The lock covers only rid allocation and insertion, so network work never holds it. Rids start
  // at 1 and are never reused.
  std::lock_guard lock(mutex_);
  const long long rid = next_rid_++;
  record["rid"] = rid;
  pending_.emplace(rid, Pending{std::move(*manifest), std::move(*package), std::nullopt});
  return record;
}

// Returns a copy, so callers work on it without the lock while other calls change the map.
UpdaterCore::Pending UpdaterCore::pending(long long rid) {
  std::lock_guard lock(mutex_);
  const auto it = pending_.find(rid);
  if (it == pending_.end()) throw UpdateError(code::kNoUpdate, "no pending update " + std::to_string(rid));
  return it->second;
}

void UpdaterCore::download(long long rid, const Progress& progress) {
  const Pending update = pending(rid);
  const auto emit = [&](json event) {
    if (progress) progress(event);
  };
  HttpResponse response;
  try {
    response = http_get({
        .url = update.package.url,
        .accept = "application/octet-stream",
        .allow_insecure_localhost = options_.config.allow_insecure_localhost,
        .max_bytes = kMaxPackageBytes,
        .on_start = [&](std::optional<std::uint64_t> length) {
            emit({{"event", "Started"}, {"data", {{"contentLength", length ? json(*length) : json(nullptr)}}}});
          },
        .on_chunk = [&](std::size_t n) { emit({{"event", "Progress"}, {"data", {{"chunkLength", n}}}}); },
    });
  } catch (const HttpError& e) {
    throw UpdateError(code::kDownloadFailed, e.what());
  }
  if (response.status < 200 || response.status > 299) {
    throw UpdateError(code::kDownloadFailed,
                      update.package.url + " answered " + std::to_string(response.status));
  }
  // "Finished" marks the end of the transfer; a signature refusal can still follow it.
  emit({{"event", "Finished"}});

  // Nothing is kept, let alone unpacked, before the signature holds.
  if (!options_.config.public_key) throw UpdateError(code::kSignatureRefused, "no update public key is configured");
  try {
    verify_minisign(*options_.config.public_key, update.package.signature, response.body);
  } catch (const SignatureError& e) {
    throw UpdateError(code::kSignatureRefused, std::string("the package signature was refused: ") + e.what());
  }
  std::lock_guard lock(mutex_);
  // If the rid was erased in the meantime, the verified bytes are dropped. A second download of
  // the same rid replaces the first one's bytes.
  if (auto it = pending_.find(rid); it != pending_.end()) it->second.bytes = std::move(response.body);
}

void UpdaterCore::install(long long rid) {
  // Installs run one at a time on their own mutex, so checks and downloads can continue during an
  // install.
  std::lock_guard one_at_a_time(install_mutex_);
  const Pending update = pending(rid);
  if (!update.bytes) throw UpdateError(code::kNotDownloaded, "update " + std::to_string(rid) + " is not downloaded");
  try {
    install_bundle(*update.bytes, options_.install_dir, options_.executable_name, options_.moves);
  } catch (const InstallError& e) {
    throw UpdateError(code::kInstallFailed, e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    throw UpdateError(code::kInstallFailed, e.what());
  }
  std::lock_guard lock(mutex_);
  // The rid is removed only after a successful install; after a failure it stays pending and can
  // be installed again.
  pending_.erase(rid);
}

void UpdaterCore::download_and_install(long long rid, const Progress& progress) {
  download(rid, progress);
  install(rid);
}

// --- The bridge commands ------------------------------------------------------

namespace {

// The pending update's handle; a call without a valid one is answered here.
std::optional<long long> rid_or_refuse(const json& args, const bridge::Responder& respond) {
  // Only a JSON integer is accepted, so 1.0 or "1" is refused with kInvalidArgs before any work
  // starts.
  const auto it = args.find("rid");
  if (it == args.end() || !it->is_number_integer()) {
    respond.fail(bridge::code::kInvalidArgs, "rid must be an integer");
    return std::nullopt;
  }
  return it->get<long long>();
}

}  // namespace

UpdaterService::UpdaterService(UpdaterCore& core, UpdaterThreads threads, ChannelSend send)
    : core_(core), threads_(std::move(threads)), send_(std::move(send)) {}

void UpdaterService::run(const bridge::Responder& respond, std::function<json()> work) {
  // The responder and work are captured by value, because the detached thread may outlive this
  // call. Each outcome is posted back through `to_ui`.
  threads_.background([respond, work = std::move(work), to_ui = threads_.to_ui] {
    try {
      json value = work();
      to_ui([respond, value = std::move(value)] { respond.ok(value); });
    } catch (const UpdateError& e) {
      // The code is copied into a string here, because the error's `string_view` is not carried in
      // the posted task.
      to_ui([respond, code = std::string(e.code()), message = std::string(e.what())] { respond.fail(code, message); });
    } catch (const std::exception& e) {
      to_ui([respond, message = std::string(e.what())] { respond.fail(bridge::code::kFailed, message); });
    }
  });
}

Progress UpdaterService::progress_for(const json& args) {
  const auto it = args.find("onEvent");
  // Without a channel or a sender, an empty Progress is returned and `download` then emits
  // nothing.
  if (it == args.end() || it->is_null() || !send_) return {};
  // The page names its channel by text ("__CHANNEL__:7") or by number.
  const std::string channel = it->is_string() ? it->get<std::string>() : it->dump();
  return [channel, send = send_, to_ui = threads_.to_ui](const json& event) {
    to_ui([send, channel, event] { send(channel, event); });
  };
}

void UpdaterService::check(const json&, const bridge::Responder& respond) {
  run(respond, [this] {
    auto record = core_.check();
    return record ? std::move(*record) : json(nullptr);
  });
}

void UpdaterService::download(const json& args, const bridge::Responder& respond) {
  const auto rid = rid_or_refuse(args, respond);
  if (!rid) return;
  // `progress_for` runs on the calling thread, before the work is handed to the background thread.
  run(respond, [this, rid = *rid, progress = progress_for(args)] {
    core_.download(rid, progress);
    return json(nullptr);
  });
}

void UpdaterService::install(const json& args, const bridge::Responder& respond) {
  const auto rid = rid_or_refuse(args, respond);
  if (!rid) return;
  run(respond, [this, rid = *rid] {
    core_.install(rid);
    return json(nullptr);
  });
}

void UpdaterService::download_and_install(const json& args, const bridge::Responder& respond) {
  const auto rid = rid_or_refuse(args, respond);
  if (!rid) return;
  run(respond, [this, rid = *rid, progress = progress_for(args)] {
    core_.download_and_install(rid, progress);
    return json(nullptr);
  });
}

}  // namespace matwise::update
