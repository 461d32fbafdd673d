/*
 * Checks that the common-password lookup ignores letter case but nothing else, and that sign-up
 * refuses a listed password with a named field error and creates no user.
 */
#include "auth/passwords.hpp"

#include <gtest/gtest.h>

#include "support/accounts.hpp"

namespace matwise::test {
namespace {

TEST(PasswordsTest, CommonPasswordsAreKnownWhateverTheirCapitals) {
  // The trailing space and the empty string do not match; differences in case still match.
  const std::pair<const char*, bool> cases[] = {
      {"123456", true},          {"password1", true},  {"PASSWORD1", true}, {"QwertyUiop", true},
      {"iloveyou1", true},       {"Tatami-2024!", false}, {"", false},      {"password1 ", false},
      {"correct horse battery staple", false},
  };
  for (const auto& [password, common] : cases) EXPECT_EQ(auth::passwords::is_common(password), common) << password;
}

TEST(PasswordsTest, SignUpRefusesACommonPasswordByName) {
  TestServer server;
  AccountClient api{server};
  for (const char* password : {"Sunshine", "PASSWORD1", "qwertyuiop"}) {
    SCOPED_TRACE(password);
    auto res = api.signup({{"firstName", "Léa"},
                           {"lastname", "Martin"},
                           {"email", "lea@example.org"},
                           {"password", password}},
                          "en");
    ASSERT_EQ(res.status, 400) << res.body;
    EXPECT_EQ(res.json()["errors"]["password"][0], "This password is one of the most common ones. Choose another.");
  }
  // None of the refused sign-ups left a row, while a longer phrase that contains a listed word is
  // accepted with 201.
  EXPECT_FALSE(server.db().query_one("SELECT id FROM users"));
  EXPECT_EQ(api.signup({{"firstName", "Léa"}, {"lastname", "Martin"}, {"email", "lea@example.org"},
                        {"password", "Sunshine on the mats 7"}})
                .status,
            201);
}

}  // namespace
}  // namespace matwise::test
