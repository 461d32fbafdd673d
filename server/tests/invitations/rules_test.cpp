#include <gtest/gtest.h>

#include "invitations/rules.hpp"

namespace matwise::invitations {
namespace {

TEST(InvitationRules, RolesFromTheWire) {
  const struct {
    const char* wire;
    std::optional<std::string> code;
  } cases[] = {{"Professor", "professor"}, {"OWNER", "owner"}, {" owner ", "owner"},
               {"Student", std::nullopt}, {"Admin", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(role_from_wire(c.wire), c.code) << c.wire;
  EXPECT_EQ(role_to_wire("owner"), "Owner");
  EXPECT_EQ(role_to_wire("professor"), "Professor");
}

TEST(InvitationRules, PendingInvitationsExpireWithTheirTime) {
  const auto now = "2026-05-10T12:00:00.000Z";
  EXPECT_EQ(effective_status("pending", "2026-05-10T12:00:00.001Z", now), "pending");
  EXPECT_EQ(effective_status("pending", "2026-05-10T12:00:00.000Z", now), "expired");
  EXPECT_EQ(effective_status("accepted", "2026-01-01T00:00:00.000Z", now), "accepted");
  EXPECT_EQ(effective_status("revoked", "2026-01-01T00:00:00.000Z", now), "revoked");
}

TEST(InvitationRules, CoOwnersComeFromTheMainOwner) {
  EXPECT_TRUE(may_invite("professor", false, false));
  EXPECT_TRUE(may_invite("owner", true, false));
  EXPECT_TRUE(may_invite("owner", false, true));
  EXPECT_FALSE(may_invite("owner", false, false));
}

}  // namespace
}  // namespace matwise::invitations
