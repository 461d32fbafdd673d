#include "core/bridge.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/services.hpp"
#include "core/url.hpp"

namespace matwise {
namespace {

using bridge::json;

constexpr const char* kToken = "0123456789abcdef";
const bridge::Caller kClientPage{"main", "matwise://localhost/owner/classes"};

class FakeDialogs : public platform::Dialogs {
 public:
  void show_message(const platform::MessageDialog& d, std::function<void(bool)> done) override {
    last_message = d;
    pending_message = std::move(done);
  }
  void show_file(const platform::FileDialog& d, std::function<void(std::vector<std::string>)> done) override {
    last_file = d;
    pending_file = std::move(done);
  }
  std::optional<platform::MessageDialog> last_message;
  std::optional<platform::FileDialog> last_file;
  std::function<void(bool)> pending_message;
  std::function<void(std::vector<std::string>)> pending_file;
};

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() : bridge_(kToken, {"matwise://localhost", "http://127.0.0.1:5173"}) {
    register_builtin_services(bridge_, {.app = {"TestKit 1.0", std::nullopt}});
    register_updater_service(bridge_, updater_);
    register_dialog_service(bridge_, dialogs_);
    register_process_service(bridge_, [this] { ++restarts_; });
    register_startup_service(bridge_, [this] { ++first_draws_; });
  }

  // Sends one call and returns every answer it produced.
  std::vector<json> call(const std::string& cmd, json args = json::object(),
                         const bridge::Caller& caller = kClientPage, const char* token = kToken) {
    json message = {{"id", 7}, {"cmd", cmd}, {"args", std::move(args)}, {"token", token}};
    return send(message.dump(), caller);
  }

  std::vector<json> send(const std::string& raw, const bridge::Caller& caller = kClientPage) {
    bridge_.handle(caller, raw, [this](const json& a) { answers_.push_back(a); });
    return answers_;
  }

  static std::string error_code(const std::vector<json>& answers) {
    if (answers.size() != 1 || answers[0].value("status", "") != "error") return "(not one error)";
    return answers[0]["error"]["code"];
  }

  bridge::Bridge bridge_;
  NoUpdater updater_;
  FakeDialogs dialogs_;
  int restarts_ = 0;
  int first_draws_ = 0;
  std::vector<json> answers_;
};

TEST_F(BridgeTest, CommandsTheClientUsesAreAnswered) {
  struct Case {
    const char* cmd;
    json args;
    json value;
  };
  const Case cases[] = {
      {"plugin:updater|check", json::object(), nullptr},
      {"plugin:app|version", json::object(), "1.0.940"},
      {"plugin:app|name", json::object(), "Matwise"},
      {"plugin:app|identifier", json::object(), "com.matwise.desktop"},
      {"plugin:app|framework_version", json::object(), "TestKit 1.0"},
      {"plugin:window|title", json::object(), "Matwise"},
      {"plugin:event|listen", {{"event", "x"}}, 1},
  };
  for (const Case& c : cases) {
    answers_.clear();
    const auto answers = call(c.cmd, c.args);
    ASSERT_EQ(answers.size(), 1u) << c.cmd;
    EXPECT_EQ(answers[0], (json{{"id", 7}, {"status", "ok"}, {"value", c.value}})) << c.cmd;
  }
}

TEST_F(BridgeTest, RefusesWhatIsNotGrantedOrComesFromElsewhere) {
  struct Case {
    const char* name;
    const char* cmd;
    bridge::Caller caller;
    const char* token;
    const char* code;
  };
  const Case cases[] = {
      {"exit is not granted", "plugin:process|exit", kClientPage, kToken, "not_granted"},
      {"unknown service", "plugin:shell|execute", kClientPage, kToken, "not_granted"},
      {"no plugin prefix", "process|restart", kClientPage, kToken, "not_granted"},
      {"other window", "plugin:updater|check", {"settings", "matwise://localhost/"}, kToken, "forbidden"},
      {"outside page", "plugin:updater|check", {"main", "https://checkout.stripe.com/pay"}, kToken, "forbidden"},
      {"look-alike host", "plugin:updater|check", {"main", "matwise://localhost.evil/"}, kToken, "forbidden"},
      {"dev origin, other port", "plugin:updater|check", {"main", "http://127.0.0.1:5174/"}, kToken, "forbidden"},
      {"user info trick", "plugin:updater|check", {"main", "http://127.0.0.1:5173@evil.example/"}, kToken, "forbidden"},
      {"wrong token", "plugin:updater|check", kClientPage, "guess", "forbidden"},
  };
  for (const Case& c : cases) {
    answers_.clear();
    EXPECT_EQ(error_code(call(c.cmd, json::object(), c.caller, c.token)), c.code) << c.name;
  }
  EXPECT_EQ(restarts_, 0);
}

TEST_F(BridgeTest, ConfiguredDevelopmentOriginMayCall) {
  const auto answers = call("plugin:app|version", json::object(), {"main", "http://127.0.0.1:5173/owner"});
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["status"], "ok");
}

TEST_F(BridgeTest, GrantedTableIsTheDefaultsPlusRestartAlone) {
  const auto& table = bridge::PermissionTable::granted();
  for (const char* cmd : {"plugin:updater|check", "plugin:updater|download_and_install",
                          "plugin:dialog|ask", "plugin:dialog|open", "plugin:process|restart",
                          "plugin:window|internal_toggle_maximize", "plugin:menu|set_as_help_menu_for_nsapp"}) {
    EXPECT_TRUE(table.allows(cmd)) << cmd;
  }
  for (const char* cmd : {"plugin:process|exit", "plugin:window|close", "plugin:window|set_title",
                          "plugin:window|destroy", "plugin:webview|create_webview"}) {
    EXPECT_FALSE(table.allows(cmd)) << cmd;
  }
  EXPECT_EQ(table.commands().size(), 99u);
  EXPECT_THROW(bridge_.add("plugin:process|exit", [](const json&, const bridge::Responder&) {}),
               std::logic_error);
}

TEST_F(BridgeTest, MalformedCallsAreAnsweredWhenTheyHaveAnId) {
  EXPECT_TRUE(send("not json").empty());
  EXPECT_TRUE(send(R"({"cmd":"plugin:app|version"})").empty());
  EXPECT_TRUE(send(R"({"id":{"x":1},"cmd":"plugin:app|version"})").empty());
  answers_.clear();
  EXPECT_EQ(error_code(send(json{{"id", 3}, {"token", kToken}}.dump())), "malformed");
  answers_.clear();
  EXPECT_EQ(error_code(call("plugin:app|version", json::array({1, 2}))), "invalid_args");
}

TEST_F(BridgeTest, GrantedButAbsentServiceAnswersUnsupported) {
  EXPECT_EQ(error_code(call("plugin:tray|new")), "unsupported");
}

TEST_F(BridgeTest, EveryCallSettlesExactlyOnce) {
  bridge::Bridge b(kToken, {"matwise://localhost"});
  b.add("plugin:path|join", [](const json&, const bridge::Responder&) {});  // forgets to answer
  b.add("plugin:path|basename", [](const json&, const bridge::Responder& r) {
    r.ok(1);
    r.ok(2);
  });
  b.add("plugin:path|dirname", [](const json&, const bridge::Responder&) { throw std::runtime_error("boom"); });
  struct Case {
    const char* cmd;
    const char* status;
    const char* code;
  };
  for (const Case& c : {Case{"plugin:path|join", "error", "dropped"}, Case{"plugin:path|basename", "ok", nullptr},
                        Case{"plugin:path|dirname", "error", "failed"}}) {
    std::vector<json> answers;
    b.handle(kClientPage, json{{"id", "a"}, {"cmd", c.cmd}, {"token", kToken}}.dump(),
             [&](const json& a) { answers.push_back(a); });
    ASSERT_EQ(answers.size(), 1u) << c.cmd;
    EXPECT_EQ(answers[0]["id"], "a");
    EXPECT_EQ(answers[0]["status"], c.status) << c.cmd;
    if (c.code) {
      EXPECT_EQ(answers[0]["error"]["code"], c.code) << c.cmd;
    }
  }
}

TEST_F(BridgeTest, AskWaitsForTheUserAndAnswersTheChoice) {
  call("plugin:dialog|ask", {{"message", "Une nouvelle version"}, {"title", "Mise à jour disponible"}, {"kind", "info"}});
  EXPECT_TRUE(answers_.empty()) << "answered before the user chose";
  ASSERT_TRUE(dialogs_.last_message);
  EXPECT_EQ(dialogs_.last_message->buttons, platform::MessageDialog::Buttons::kYesNo);
  EXPECT_EQ(dialogs_.last_message->title, "Mise à jour disponible");
  dialogs_.pending_message(true);
  dialogs_.pending_message = nullptr;
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0]["value"], true);
}

TEST_F(BridgeTest, DialogArgumentsAreChecked) {
  EXPECT_EQ(error_code(call("plugin:dialog|message", {{"message", "x"}, {"kind", "fatal"}})), "invalid_args");
  answers_.clear();
  EXPECT_EQ(error_code(call("plugin:dialog|open", {{"options", {{"filters", "png"}}}})), "invalid_args");
}

TEST_F(BridgeTest, FileDialogsAnswerPathsOrNull) {
  struct Case {
    const char* cmd;
    json args;
    std::vector<std::string> chosen;
    json value;
  };
  const Case cases[] = {
      {"plugin:dialog|open", {{"options", {{"multiple", true}}}}, {"/a", "/b"}, json::array({"/a", "/b"})},
      {"plugin:dialog|open", json::object(), {"/a"}, "/a"},
      {"plugin:dialog|open", json::object(), {}, nullptr},
      {"plugin:dialog|save", {{"options", {{"defaultPath", "/tmp/x.csv"}}}}, {"/tmp/x.csv"}, "/tmp/x.csv"},
      {"plugin:dialog|save", json::object(), {}, nullptr},
  };
  for (const Case& c : cases) {
    answers_.clear();
    call(c.cmd, c.args);
    ASSERT_TRUE(dialogs_.pending_file) << c.cmd;
    dialogs_.pending_file(c.chosen);
    dialogs_.pending_file = nullptr;
    ASSERT_EQ(answers_.size(), 1u) << c.cmd;
    EXPECT_EQ(answers_[0]["value"], c.value) << c.cmd << " " << c.args;
  }
}

TEST_F(BridgeTest, UpdaterSeamReportsNoUpdateAndRestartRestarts) {
  EXPECT_EQ(error_code(call("plugin:updater|download_and_install", {{"rid", 1}})), "no_update");
  answers_.clear();
  const auto answers = call("plugin:process|restart");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["status"], "ok");
  EXPECT_EQ(restarts_, 1);
}

TEST_F(BridgeTest, FirstDrawIsTakenFromTheClientPageOnceAndAnsweredEveryTime) {
  EXPECT_TRUE(bridge::PermissionTable::granted().allows("plugin:startup|first_draw"));
  const std::pair<bridge::Caller, const char*> strangers[] = {
      {{"settings", "matwise://localhost/"}, kToken},
      {{"main", "https://checkout.stripe.com/pay"}, kToken},
      {{"main", "http://127.0.0.1:5174/"}, kToken},
      {kClientPage, "guess"},
  };
  for (const auto& [caller, token] : strangers) {
    answers_.clear();
    EXPECT_EQ(error_code(call("plugin:startup|first_draw", json::object(), caller, token)), "forbidden")
        << caller.window_label << " " << caller.page_url << " " << token;
  }
  EXPECT_EQ(first_draws_, 0);
  for (int i = 0; i < 3; ++i) {
    answers_.clear();
    const auto answers = call("plugin:startup|first_draw");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["status"], "ok");
  }
  EXPECT_EQ(first_draws_, 1);
}

TEST(OriginTest, OriginsAndShellAddresses) {
  const std::pair<const char*, const char*> origins[] = {
      {"matwise://localhost/owner", "matwise://localhost"},
      {"HTTP://127.0.0.1:80/x", "http://127.0.0.1"},
      {"https://Example.com:443?q", "https://example.com"},
      {"http://127.0.0.1:8080#x", "http://127.0.0.1:8080"},
      {"http://a@b/", nullptr},
      {"about:blank", nullptr},
      {"", nullptr},
  };
  for (const auto& [url, origin] : origins) {
    const auto got = origin_of(url);
    if (origin) EXPECT_EQ(got.value_or("(none)"), origin) << url;
    else EXPECT_FALSE(got) << url;
  }
  EXPECT_TRUE(is_http_address("http://127.0.0.1:8080"));
  EXPECT_FALSE(is_http_address("ftp://127.0.0.1"));
  EXPECT_FALSE(is_http_address("127.0.0.1:8080"));
  EXPECT_TRUE(is_browser_address("mailto:owner@example.com"));
  EXPECT_FALSE(is_browser_address("file:///etc/passwd"));
}

}  // namespace
}  // namespace matwise
