/*
 * Unit tests for pure academy helpers: join-code generation and normalisation, link validation,
 * draft address-list checks, time-zone name lookup and basis-point conversion.
 */
#include "academies/rules.hpp"

#include <gtest/gtest.h>

#include <set>

#include "util/time_zone.hpp"

namespace matwise::academies {
namespace {

TEST(AcademyRulesTest, JoinCodesUseTheUnambiguousAlphabet) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const auto code = make_join_code();
    ASSERT_EQ(code.size(), kJoinCodeLength);
    for (char ch : code) EXPECT_NE(kJoinCodeAlphabet.find(ch), std::string_view::npos) << code;
    seen.insert(code);
  }
  // Tolerates at most 10 collisions among 200 draws.
  EXPECT_GT(seen.size(), 190u);  // random, not a counter
  // Surrounding spaces are trimmed and letters uppercased.
  EXPECT_EQ(normalize_join_code("  ab3k9mpq "), "AB3K9MPQ");
}

TEST(AcademyRulesTest, Links) {
  struct Case {
    const char* url;
    bool ok;
  };
  // Accepted: http or https in any case, with optional port, path, query and fragment. Refused:
  // other schemes, a missing host, userinfo, spaces and a trailing newline.
  const Case cases[] = {
      {"https://gracie-lyon.example", true},
      {"HTTP://example.org/path?q=1#x", true},
      {"https://instagram.com/@handle", true},
      {"https://example.org:8443/", true},
      {"ftp://example.org", false},
      {"javascript:alert(1)", false},
      {"example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@evil.example", false},
      {"https://exa mple.org", false},
      {"https://example.org/\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(valid_link(c.url), c.ok) << c.url;
}

TEST(AcademyRulesTest, DraftAddressLists) {
  using P = AddressListProblem;
  // Arguments are the address count and the primary count: 1 to 20 addresses with exactly one
  // primary pass. (0, 0) reports count, not primary, so the count is checked first.
  EXPECT_EQ(check_address_list(1, 1), P::none);
  EXPECT_EQ(check_address_list(20, 1), P::none);
  EXPECT_EQ(check_address_list(0, 0), P::count);
  EXPECT_EQ(check_address_list(21, 1), P::count);
  EXPECT_EQ(check_address_list(3, 0), P::primary);
  EXPECT_EQ(check_address_list(3, 2), P::primary);
}

TEST(AcademyRulesTest, TimeZoneNames) {
  for (auto name : {"Europe/Paris", "America/Sao_Paulo", "America/Argentina/Buenos_Aires", "UTC", "Etc/GMT+3"}) {
    EXPECT_TRUE(util::known_time_zone(name)) << name;
  }
  // Refused: empty, unknown, relative or absolute paths, empty or dot segments, a bare file name
  // and trailing whitespace.
  for (auto name : {"", "Mars/Olympus", "../../etc/passwd", "/etc/passwd", "Europe//Paris", "Europe/", "zone.tab",
                    "Europe/../Europe/Paris", "Europe/Paris\n", "Europe/Paris "}) {
    EXPECT_FALSE(util::known_time_zone(name)) << name;
  }
  // 250 basis points is 2.5 percent, one hundredth of the value.
  EXPECT_DOUBLE_EQ(percent_of_basis_points(250), 2.5);
}

}  // namespace
}  // namespace matwise::academies
