/*
 * Tests the service configuration along its two paths: the public GET /api/config, and the config
 * command line. The commands run in-process against the test server's own settings, so a change
 * made by a command shows up at once in the endpoint. command returns the exit code: 0 for success
 * and 2 for a refused value or a usage error. Messages are captured in out and err.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.hpp"
#include "service_config/rules.hpp"
#include "support/test_server.hpp"

namespace matwise::test {
namespace {

class ServiceConfigTest : public ::testing::Test {
 protected:
  // Runs a command the way `matwise-server …` would, on the server's database.
  int command(const std::vector<std::string>& args) {
    // Both streams are emptied first, so each check reads only the output of the command just run.
    out.str("");
    err.str("");
    cli::CommandContext ctx(server.settings(), out, err);
    return cli::run(ctx, args);
  }

  TestServer server;
  HttpClient client = server.client();
  std::ostringstream out, err;
};

TEST_F(ServiceConfigTest, PublicEndpointAnswersTheDefaults) {
  auto res = client.get("/api/config");
  ASSERT_EQ(res.status, 200);
  EXPECT_EQ(res.json(), nlohmann::json::parse(R"({"data": {
      "maintenance": false, "maintenanceMessage": null,
      "androidAppLastVersion": "1.0.9", "androidAppLastMandatoryVersion": "1.0.0"}})"));
  // no-store keeps clients from caching maintenance state, so a change is seen on the next
  // request.
  EXPECT_EQ(res.header("cache-control"), "no-store");
}

TEST_F(ServiceConfigTest, ConfigSetChangesWhatTheEndpointAnswers) {
  EXPECT_EQ(command({"config", "set", "maintenance", "true"}), 0) << err.str();
  EXPECT_EQ(command({"config", "set", "maintenanceMessage", "Back at 14:00"}), 0) << err.str();
  EXPECT_EQ(command({"config", "set", "androidAppLastVersion", "1.2.10"}), 0) << err.str();
  EXPECT_EQ(command({"config", "set", "androidAppLastMandatoryVersion", "1.1.0"}), 0) << err.str();

  auto data = client.get("/api/config").json()["data"];
  EXPECT_EQ(data["maintenance"], true);
  EXPECT_EQ(data["maintenanceMessage"], "Back at 14:00");
  EXPECT_EQ(data["androidAppLastVersion"], "1.2.10");
  EXPECT_EQ(data["androidAppLastMandatoryVersion"], "1.1.0");

  // An empty message clears it.
  EXPECT_EQ(command({"config", "set", "maintenanceMessage", ""}), 0);
  // An empty message is answered as null, not as an empty string.
  EXPECT_TRUE(client.get("/api/config").json()["data"]["maintenanceMessage"].is_null());

  EXPECT_EQ(command({"config", "get"}), 0);
  // config get prints the record as JSON on out, in the same key names as the endpoint.
  EXPECT_EQ(nlohmann::json::parse(out.str())["androidAppLastVersion"], "1.2.10");
}

TEST_F(ServiceConfigTest, ConfigSetRefusesBadValuesAndLeavesTheRecord) {
  const std::vector<std::vector<std::string>> refused = {
      {"config", "set", "maintenance", "yes"},
      {"config", "set", "androidAppLastVersion", "1.2"},
      {"config", "set", "androidAppLastVersion", "1.2.3.4"},
      {"config", "set", "androidAppLastMandatoryVersion", "v1.0.0"},
      {"config", "set", "maintenanceMessage", std::string(1001, 'x')},
      {"config", "set", "adminPassword", "x"},
      {"config", "set", "maintenance"},
      {"config", "frobnicate"},
  };
  for (const auto& args : refused) {
    // Labels failures with the key, or with the subcommand when there is no key.
    SCOPED_TRACE(args.size() > 2 ? args[2] : args[1]);
    EXPECT_EQ(command(args), 2);
    EXPECT_FALSE(err.str().empty());
  }
  // Still the default after every refused command, showing that refusals wrote nothing.
  EXPECT_EQ(client.get("/api/config").json()["data"]["androidAppLastVersion"], "1.0.9");
}

TEST_F(ServiceConfigTest, UnknownCommandIsAUsageError) {
  EXPECT_EQ(command({"launch-rockets"}), 2);
  // A usage error prints the usage text on err, including the set syntax.
  EXPECT_NE(err.str().find("config set KEY VALUE"), std::string::npos);
}

TEST(VersionRuleTest, ThreeNumbersJoinedByPoints) {
  for (const char* ok : {"1.0.9", "0.0.0", "10.20.300"}) EXPECT_TRUE(service_config::is_version(ok)) << ok;
  // Exactly three dot-separated digit runs with nothing around them; 300 is accepted as a part,
  // but a ten-digit part is refused.
  for (const char* bad : {"", "1", "1.0", "1.0.", ".1.0", "1..0", "1.0.9.40", "1.0.x", " 1.0.0", "1.0.0 ",
                          "-1.0.0", "1234567890.0.0"}) {
    EXPECT_FALSE(service_config::is_version(bad)) << bad;
  }
}

}  // namespace
}  // namespace matwise::test
