// The updater end to end against a local manifest and package server: check,
// download, signature, install, and the bridge commands around them.

#include "core/update/updater.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

#include "core/bridge.hpp"
#include "local_http_server.hpp"
#include "update_fixtures.hpp"

namespace matwise::update {
namespace {

using nlohmann::json;
using testing::LocalHttpServer;
using testing::read_text;
using testing::SigningKey;
using testing::TempDir;
namespace fs = std::filesystem;

// Every core in this file is set up as a Linux x86_64 bundle, so manifests must use one of these
// keys to offer a package.
const std::vector<std::string> kLinuxKeys = platform_keys("linux", "x86_64", "app");

class UpdaterTest : public ::testing::Test {
 protected:
  // `target_` holds only the old executable, with no lib folder, so `lib/data.txt` appears only
  // after a successful install.
  void SetUp() override {
    if (!key_.ok()) GTEST_SKIP() << "minisign is needed (apt-get install minisign)";
    target_ = dir_.path() / "matwise";
    fs::create_directories(target_);
    testing::write_text(target_ / "matwise", "old program");
    fs::permissions(target_ / "matwise", fs::perms::owner_all);
  }

  // The local server speaks plain http on loopback, which `allow_insecure_localhost` admits.
  // `log_` collects the core's messages for the assertions.
  UpdaterCore::Options options(std::vector<std::string> endpoints, const SigningKey& trusted) {
    UpdaterConfig config;
    config.endpoints = std::move(endpoints);
    config.public_key = parse_public_key(trusted.public_key_setting());
    config.allow_insecure_localhost = true;
    return {.config = config,
            .current_version = "1.0.940",
            .platform_keys = kLinuxKeys,
            .install_dir = target_,
            .executable_name = "matwise",
            .log = [this](const std::string& line) { log_.push_back(line); }};
  }

  // Publishes `package` under /pkg.tar.gz and a manifest naming it for `key`.
  json publish(const std::string& version, const std::string& package, const std::string& signature,
               const std::string& platform = "linux-x86_64") {
    // Both paths are overwritten on each call, so every publish replaces the previous package and
    // manifest.
    server_.set("/pkg.tar.gz", {200, package, "application/octet-stream"});
    json manifest = {{"version", version},
                     {"notes", "Faster check-in"},
                     {"pub_date", "2025-03-01T10:00:00Z"},
                     {"platforms", {{platform, {{"url", server_.url("/pkg.tar.gz")}, {"signature", signature}}}}}};
    server_.set("/prod/latest.json", {200, manifest.dump()});
    return manifest;
  }

  SigningKey key_;
  TempDir dir_;
  fs::path target_;
  LocalHttpServer server_;
  std::vector<std::string> log_;
};

TEST_F(UpdaterTest, NewerBuildIsOfferedThenVerifiedAndInstalled) {
  const std::string package = testing::program_package("1.0.941");
  const json manifest = publish("1.0.941", package, key_.sign(package));
  UpdaterCore core(options({server_.url("/prod/latest.json")}, key_));

  // A newer version yields a record of strings plus the manifest itself as "rawJson". Its integer
  // "rid" is the handle that later install calls take.
  const auto record = core.check();
  ASSERT_TRUE(record) << ::testing::PrintToString(log_);
  EXPECT_EQ((*record)["currentVersion"], "1.0.940");
  EXPECT_EQ((*record)["version"], "1.0.941");
  EXPECT_EQ((*record)["date"], "2025-03-01T10:00:00Z");
  EXPECT_EQ((*record)["body"], "Faster check-in");
  EXPECT_EQ((*record)["rawJson"], manifest);
  ASSERT_TRUE((*record)["rid"].is_number_integer());

  std::vector<json> events;
  // The expected event order is one Started carrying the package size, then Progress events, then
  // one Finished.
  core.download_and_install((*record)["rid"], [&](const json& e) { events.push_back(e); });
  EXPECT_EQ(read_text(target_ / "lib/data.txt"), "1.0.941");

  ASSERT_GE(events.size(), 3u);
  const json started = {{"event", "Started"}, {"data", {{"contentLength", package.size()}}}};
  EXPECT_EQ(events.front(), started);
  EXPECT_EQ(events.back()["event"], "Finished");
  std::size_t received = 0;
  // Only the events between the first and the last are checked. Their chunk lengths must add up to
  // the whole package, so each byte is reported once.
  for (std::size_t i = 1; i + 1 < events.size(); ++i) {
    EXPECT_EQ(events[i]["event"], "Progress");
    received += events[i]["data"]["chunkLength"].get<std::size_t>();
  }
  EXPECT_EQ(received, package.size());

  // The check and the download each make exactly one request, with Accept "application/json" and
  // "application/octet-stream" respectively.
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].accept, "application/json");
  EXPECT_EQ(requests[1].accept, "application/octet-stream");
  // The update is spent once installed.
  EXPECT_THROW(core.install((*record)["rid"]), UpdateError);
}

// A same or older version, or a 204 answer, gives a null result. Other problems throw
// `UpdateError` with the listed code.
TEST_F(UpdaterTest, ChecksThatFindNothingToOffer) {
  const std::string package = testing::program_package("x");
  const std::string sig = key_.sign(package);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::optional<std::string_view> error;  // nothing: the check answers null
  };
  const Case cases[] = {
      {"same version", [&] { publish("1.0.940", package, sig); }, std::nullopt},
      {"older version", [&] { publish("1.0.9", package, sig); }, std::nullopt},
      {"204 answer", [&] { server_.set("/prod/latest.json", {204, ""}); }, std::nullopt},
      {"only a macOS package", [&] { publish("1.0.941", package, sig, "darwin-aarch64"); }, code::kPlatformMissing},
      {"server error everywhere", [&] { server_.set("/prod/latest.json", {500, "oops"}); }, code::kCheckFailed},
      {"not JSON", [&] { server_.set("/prod/latest.json", {200, "<html>"}); }, code::kCheckFailed},
      {"bad pub_date",
       [&] { server_.set("/prod/latest.json", {200, json{{"version", "1.0.941"}, {"pub_date", "soon"}}.dump()}); },
       code::kCheckFailed},
      // Copying this one would recurse half a million levels deep.
      {"nested half a million deep",
       [&] {
         // Text nested half a million levels deep must be refused by the depth bound before any
         // recursive handling.
         server_.set("/prod/latest.json", {200, R"({"version":"1.0.941","x":)" + std::string(500'000, '[') +
                                                    std::string(500'000, ']') + "}"});
       },
       code::kCheckFailed},
      {"larger than the manifest limit",
       [&] {
         server_.set("/prod/latest.json",
                     {200, json{{"version", "1.0.941"}, {"notes", std::string(kMaxManifestBytes, 'x')}}.dump()});
       },
       code::kCheckFailed},
  };
  // A fresh core is made per case, so no state from an earlier check carries over.
  for (const Case& c : cases) {
    c.arrange();
    UpdaterCore core(options({server_.url("/prod/latest.json")}, key_));
    try {
      const auto record = core.check();
      EXPECT_FALSE(c.error) << c.name << ": answered " << (record ? record->dump() : "null");
      EXPECT_FALSE(record) << c.name;
    } catch (const UpdateError& e) {
      // Wrapping the code in an optional makes a throw fail whenever the case expected a null
      // answer.
      EXPECT_EQ(std::optional(e.code()), c.error) << c.name << ": " << e.what();
    }
  }
}

// Endpoints are tried in order: the 503 answer and the 404 for an unserved path are each logged,
// and the third endpoint supplies the update.
TEST_F(UpdaterTest, NextEndpointIsTriedAfterAFailedOne) {
  const std::string package = testing::program_package("1.0.941");
  publish("1.0.941", package, key_.sign(package));
  server_.set("/down.json", {503, "busy"});
  UpdaterCore core(options({server_.url("/down.json"), server_.url("/missing.json"), server_.url("/prod/latest.json")}, key_));
  const auto record = core.check();
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["version"], "1.0.941");
  // Only failed endpoints add a log line; the successful check logs nothing.
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_NE(log_[0].find("answered 503"), std::string::npos) << log_[0];
  EXPECT_NE(log_[1].find("answered 404"), std::string::npos) << log_[1];
}

TEST_F(UpdaterTest, UnverifiedPackagesAreNeverInstalled) {
  const std::string package = testing::program_package("1.0.941");
  std::string tampered = package;
  // Flipping bit 0x20 of the middle byte leaves the size unchanged, so only the signature check
  // can catch it.
  tampered[tampered.size() / 2] ^= 0x20;
  SigningKey stranger;
  struct Case {
    const char* name;
    std::string served;
    std::string signature;
    std::string_view code;
  };
  const Case cases[] = {
      {"tampered byte", tampered, key_.sign(package), code::kSignatureRefused},
      {"signed with another key", package, stranger.sign(package), code::kSignatureRefused},
      {"legacy signature of other bytes", tampered, key_.sign(package, /*legacy=*/true), code::kSignatureRefused},
  };
  for (const Case& c : cases) {
    publish("1.0.941", c.served, c.signature);
    UpdaterCore core(options({server_.url("/prod/latest.json")}, key_));
    const auto record = core.check();
    ASSERT_TRUE(record) << c.name;
    try {
      core.download_and_install((*record)["rid"], {});
      ADD_FAILURE() << c.name << ": installed";
    } catch (const UpdateError& e) {
      EXPECT_EQ(e.code(), c.code) << c.name << ": " << e.what();
    }
    EXPECT_EQ(read_text(target_ / "matwise"), "old program") << c.name;
    // Only the target folder remains in the parent, so a refused download leaves no staged files
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1) << c.name;
  }
  // The legacy format installs like the pre-hashed one when the bytes match.
  publish("1.0.941", package, key_.sign(package, /*legacy=*/true));
  UpdaterCore core(options({server_.url("/prod/latest.json")}, key_));
  core.download_and_install((*core.check())["rid"], {});
  EXPECT_EQ(read_text(target_ / "lib/data.txt"), "1.0.941");
}

TEST_F(UpdaterTest, BridgeCommandsAnswerOnTheEventThreadAndReportProgress) {
  const std::string package = testing::program_package("1.0.941");
  publish("1.0.941", package, key_.sign(package));
  UpdaterCore core(options({server_.url("/prod/latest.json")}, key_));

  // The event thread is a queue this test drains; work runs on real threads.
  std::mutex mutex;
  std::condition_variable posted;
  std::vector<std::function<void()>> queue;
  std::vector<std::thread> workers;
  // Background work runs on new threads. UI tasks are pushed onto `queue` under `mutex` and wake
  // the waiting test thread.
  UpdaterThreads threads{
      .background = [&](std::function<void()> work) { workers.emplace_back(std::move(work)); },
      .to_ui =
          [&](std::function<void()> task) {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(task));
            posted.notify_all();
          },
  };
  std::vector<std::pair<std::string, json>> channel;
  UpdaterService service(core, threads, [&](const std::string& id, const json& m) { channel.emplace_back(id, m); });
  bridge::Bridge bridge("token", {"matwise://localhost"});
  register_updater_service(bridge, service);

  std::vector<json> answers;
  // `call` sends one command with the bridge token from the allowed origin, then runs queued UI
  // tasks until an answer arrives, because answers are delivered only through those tasks.
  const auto call = [&](const std::string& cmd, json args) {
    const std::size_t before = answers.size();
    json message = {{"id", 1}, {"cmd", cmd}, {"args", std::move(args)}, {"token", "token"}};
    bridge.handle({"main", "matwise://localhost/"}, message.dump(), [&](const json& a) { answers.push_back(a); });
    while (answers.size() == before) {
      std::vector<std::function<void()>> ready;
      {
        std::unique_lock lock(mutex);
        posted.wait(lock, [&] { return !queue.empty(); });
        // Tasks are swapped out and run after the lock is released, so a task that posts more work
        // cannot deadlock on `mutex`.
        ready.swap(queue);
      }
      for (auto& task : ready) task();
    }
    return answers.back();
  };

  const json checked = call("plugin:updater|check", json::object());
  ASSERT_EQ(checked["status"], "ok") << checked;
  EXPECT_EQ(checked["value"]["version"], "1.0.941");

  // An unknown rid is refused as "no_update", while a rid that is not an integer fails argument
  // checking with "invalid_args".
  const json bad = call("plugin:updater|download_and_install", {{"rid", 999}});
  EXPECT_EQ(bad["error"]["code"], "no_update") << bad;
  const json no_rid = call("plugin:updater|download_and_install", {{"rid", "one"}});
  EXPECT_EQ(no_rid["error"]["code"], "invalid_args") << no_rid;

  const json installed =
      call("plugin:updater|download_and_install", {{"rid", checked["value"]["rid"]}, {"onEvent", "__CHANNEL__:3"}});
  EXPECT_EQ(installed["status"], "ok") << installed;
  EXPECT_EQ(read_text(target_ / "lib/data.txt"), "1.0.941");
  // Channel messages were queued before the answer, so they have all run.
  ASSERT_FALSE(channel.empty());
  EXPECT_EQ(channel.front().first, "__CHANNEL__:3");
  EXPECT_EQ(channel.front().second["event"], "Started");
  EXPECT_EQ(channel.back().second["event"], "Finished");

  // Worker threads are joined before the locals they capture are destroyed.
  for (auto& w : workers) w.join();
}

}  // namespace
}  // namespace matwise::update
