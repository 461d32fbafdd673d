/*
 * Tests the administrator-creation command and the seeding of demo accounts against a TestServer.
 * admin_create runs the command in-process, feeds the password through a stdin stream and captures
 * output in out and err, so tests judge by exit code, database rows and API answers. The demo
 * tests read the login sheet from the data directory, pull passwords and the two-factor secret
 * from it with regexes, and sign in with them. They also check that a second seeding changes
 * nothing and that a failed sheet write keeps no account.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/demo_accounts.hpp"
#include "auth/totp.hpp"
#include "auth/sessions.hpp"
#include "cli/commands.hpp"
#include "support/accounts.hpp"

namespace matwise::test {
namespace {

class AccountsTest : public ::testing::Test {
 protected:
  // Clears both streams first so err.str() holds only this call's messages; the password is read
  // from stdin_text, so callers end it with a newline like a typed line.
  int admin_create(const std::vector<std::string>& args, const std::string& stdin_text) {
    out.str("");
    err.str("");
    std::istringstream in(stdin_text);
    cli::CommandContext ctx(server.settings(), out, err);
    // ctx.in points at the local stream, which lives only until cli::run returns.
    ctx.in = &in;
    std::vector<std::string> all = {"admin", "create"};
    all.insert(all.end(), args.begin(), args.end());
    return cli::run(ctx, all);
  }

  TestServer server;
  AccountClient api{server};
  std::ostringstream out, err;
};

TEST_F(AccountsTest, AdminCreateMakesAVerifiedAdministratorAndRefusesWeakPasswords) {
  const std::pair<const char*, std::string> weak[] = {
      {"too short", "Ab1!ab1!"}, {"no digit", "Abcdefgh!jklm"}, {"no sign", "Abcdefgh1jklm"}, {"empty", ""}};
  for (const auto& [name, password] : weak) {
    // Exit code 2 marks refused input, here three rule failures and the empty password, each
    // labelled by its name when it fails.
    EXPECT_EQ(admin_create({"--email", "root@example.org"}, password + "\n"), 2) << name;
  }
  EXPECT_EQ(admin_create({"--email", "not-an-address"}, "Strong-pass-2024\n"), 2);
  // None of the refused calls may leave a user row behind.
  EXPECT_FALSE(server.db().query_one("SELECT id FROM users"));

  // The address is given in mixed case; the sign-in below uses lower case and the repeat at the
  // end gets 1, so addresses compare without regard to case.
  ASSERT_EQ(admin_create({"--email", "Root@Example.org", "--first-name", "Inês"}, "Strong-pass-2024\n"), 0)
      << err.str();
  const auto me = api.get("/api/users/me", api.session("root@example.org", "Strong-pass-2024")["access_token"]);
  EXPECT_EQ(me.json()["data"]["is_admin"], true);
  EXPECT_EQ(me.json()["data"]["status"], "verified");
  EXPECT_EQ(me.json()["data"]["firstName"], "Inês");

  // Exit code 1, not 2: the input is valid but the address is already taken.
  EXPECT_EQ(admin_create({"--email", "root@example.org"}, "Strong-pass-2024\n"), 1);
}

TEST_F(AccountsTest, DemoAccountsAreCreatedOnceWithTheirLoginsInAPrivateFile) {
  const auto ctx = auth::make_context(server.settings());
  app::seed_demo_accounts(server.settings(), server.db(), ctx);
  const auto file = server.settings().data_dir / "demo-accounts.txt";
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // Masks the permission bits; 0600 means only the owner may read and write the sheet.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  const auto sheet = text.str();

  auto password_of = [&](const std::string& email) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(sheet, m, std::regex(email + R"(\n\s+password\s+(\S+))"))) << sheet;
    return m[1].str();
  };
  EXPECT_EQ(api.login("student@matwise.example", password_of("student@matwise.example")).status, 200);
  EXPECT_TRUE(api.session("owner@matwise.example", password_of("owner@matwise.example")).contains("access_token"));

  // The second-factor account answers a challenge that the printed secret meets.
  auto challenge = api.login("mfa@matwise.example", password_of("mfa@matwise.example")).json()["data"];
  ASSERT_EQ(challenge["mfa_required"], true);
  std::smatch m;
  // Captures a run of the base32 alphabet, A to Z and 2 to 7, which base32_decode turns into the
  // raw secret.
  ASSERT_TRUE(std::regex_search(sheet, m, std::regex(R"(two-factor secret\s+([A-Z2-7]+))")));
  const auto secret = *auth::totp::base32_decode(m[1].str());
  auto verified = api.http().post_json(
      "/api/auth/login/verify-mfa",
      nlohmann::json{{"challenge_token", challenge["challenge_token"]},
                     {"mfa_code", auth::totp::code_at(secret, auth::unix_now())}}
          .dump());
  EXPECT_EQ(verified.status, 200) << verified.body;

  // A second start keeps the accounts and their passwords.
  app::seed_demo_accounts(server.settings(), server.db(), ctx);
  // Re-reads the sheet after the second seeding; equality means the printed passwords were not
  // regenerated.
  std::stringstream again;
  again << std::ifstream(file).rdbuf();
  EXPECT_EQ(again.str(), sheet);
  // Five users after two seedings, so the second added none.
  EXPECT_EQ(server.db().query_one("SELECT COUNT(*) AS n FROM users")->int64("n"), 5);
}

// The passwords exist only in that file: when it cannot be written, no
// account may be kept, or the next start would skip them and nobody could sign in.
TEST_F(AccountsTest, DemoAccountsAreNotKeptWhenTheirLoginsCannotBeWritten) {
  const auto ctx = auth::make_context(server.settings());
  const auto file = server.settings().data_dir / "demo-accounts.txt";
  // A directory at the sheet's path makes writing it as a file fail.
  std::filesystem::create_directories(file);  // in the way of the file
  EXPECT_ANY_THROW(app::seed_demo_accounts(server.settings(), server.db(), ctx));
  // The throw left zero users, so no account outlived the failed write.
  EXPECT_EQ(server.db().query_one("SELECT COUNT(*) AS n FROM users")->int64("n"), 0);

  // remove succeeds because the directory is empty; the next seeding then writes the sheet and
  // creates all five accounts.
  std::filesystem::remove(file);
  app::seed_demo_accounts(server.settings(), server.db(), ctx);
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_EQ(server.db().query_one("SELECT COUNT(*) AS n FROM users")->int64("n"), 5);
}

}  // namespace
}  // namespace matwise::test
