/*
 * Checks the TOTP helpers. Codes are checked against the standard's SHA-1 vectors, and base32
 * encoding against decoding that ignores case, blanks and padding. match accepts a code only if it
 * belongs to the current step or one step either side and that step is after the last one used. It
 * answers the matched step so the caller can store it as the new last step.
 */
#include "auth/totp.hpp"

#include <gtest/gtest.h>

namespace matwise::auth {
namespace {

// The SHA-1 rows of RFC 6238, appendix B (eight digits, 30-second steps).
TEST(TotpTest, Rfc6238Vectors) {
  const std::string key = "12345678901234567890";
  const std::pair<std::int64_t, const char*> vectors[] = {
      {59, "94287082"},         {1111111109, "07081804"}, {1111111111, "14050471"},
      {1234567890, "89005924"}, {2000000000, "69279037"}, {20000000000, "65353130"},
  };
  // The third argument asks for eight digits, as the vectors have.
  for (const auto& [time, code] : vectors) EXPECT_EQ(totp::code_at(key, time, 8), code) << time;
}

TEST(TotpTest, Base32RoundTripsAndReadsWhatAppsShow) {
  const std::string key = "12345678901234567890";
  EXPECT_EQ(totp::base32_encode(key), "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
  // Decoding ignores case and the spaces apps put between groups.
  EXPECT_EQ(totp::base32_decode("gezd gnbv gy3t qojq gezd gnbv gy3t qojq"), key);
  EXPECT_EQ(totp::base32_decode("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ===="), key);
  // A character outside the base32 alphabet makes decoding answer empty.
  EXPECT_FALSE(totp::base32_decode("GEZD1"));  // 1 is not in the alphabet
}

TEST(TotpTest, MatchForgivesOneStepOfDriftAndNeverGoesBack) {
  const std::string key = "12345678901234567890";
  const std::int64_t now = 1111111111;  // step 37037037
  const auto step = totp::step_at(now);
  struct Case {
    const char* name;
    std::int64_t code_time;
    std::int64_t last_step;
    std::optional<std::int64_t> expected;
  };
  // A last_step of 0 stands for no code used yet. A step equal to or before last_step is refused,
  // even inside the drift window.
  const Case cases[] = {
      {"current step", now, 0, step},
      {"one step behind", now - 30, 0, step - 1},
      {"one step ahead", now + 30, 0, step + 1},
      {"two steps behind", now - 60, 0, std::nullopt},
      {"two steps ahead", now + 60, 0, std::nullopt},
      {"step already used", now, step, std::nullopt},
      {"older than the last used step", now - 30, step - 1, std::nullopt},
      {"later than the last used step", now + 30, step, step + 1},
  };
  for (const auto& c : cases) {
    // The two-argument code_at uses its default digit count. The expected value is the step that
    // matched, or nullopt.
    EXPECT_EQ(totp::match(key, totp::code_at(key, c.code_time), now, c.last_step), c.expected) << c.name;
  }
  // A five-character code matches no step.
  EXPECT_FALSE(totp::match(key, "12345", now, 0));
}

}  // namespace
}  // namespace matwise::auth
