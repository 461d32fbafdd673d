/*
 * Tests the text checks: UTF-8 validity and code-point counting, control-character detection, and
 * email address syntax.
 */
#include "util/text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace matwise::util {
namespace {

TEST(TextTest, Utf8) {
  EXPECT_TRUE(valid_utf8("Ana Luísa 日本 🥋"));
  EXPECT_FALSE(valid_utf8("\xC3"));              // cut short
  EXPECT_FALSE(valid_utf8("\xC0\xAF"));          // overlong '/'
  EXPECT_FALSE(valid_utf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(valid_utf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  EXPECT_FALSE(valid_utf8("\xFF"));
  // L, u, í, s, a, the space and the emoji are seven code points, though more bytes.
  EXPECT_EQ(code_points("Luísa 🥋"), 7u);
}

TEST(TextTest, ControlCharacters) {
  EXPECT_FALSE(has_control_chars("Ana", false));
  // With false, CR and LF count as control characters. With true, newline and tab are allowed, but
  // NUL and DEL are still caught.
  EXPECT_TRUE(has_control_chars("Ana\r\nBcc: x@example.org", false));
  EXPECT_FALSE(has_control_chars("line one\nline two\ttab", true));
  EXPECT_TRUE(has_control_chars(std::string("nul\0byte", 8), true));
  EXPECT_TRUE(has_control_chars("del\x7F", true));
}

TEST(TextTest, EmailAddresses) {
  // The cases cover hyphens at a label edge, underscores, spaces, a doubled @, an empty local
  // part, an empty label, quoting, the 254-byte total limit, a 64-byte label and a very long
  // input.
  const std::pair<std::string, bool> cases[] = {
      {"ana@example.org", true},
      {"ana.costa+bjj@mail.example.co.uk", true},
      {"ana@localhost", false},
      {"ana@-example.org", false},
      {"ana@example-.org", false},
      {"ana@exa_mple.org", false},
      {"a na@example.org", false},
      {"ana@@example.org", false},
      {"@example.org", false},
      {"ana@example..org", false},
      {"\"ana\"@example.org", false},
      {std::string(250, 'a') + "@x.org", false},                 // over 254 bytes
      {std::string(64, 'a') + "@" + std::string(64, 'b') + ".org", false},  // label over 63
      {std::string(60000, 'a') + "@example.org", false},
  };
  for (const auto& [email, ok] : cases) EXPECT_EQ(valid_email(email), ok) << email.substr(0, 80);
}

}  // namespace
}  // namespace matwise::util
