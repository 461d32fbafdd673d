/*
 * Table-driven check of decide, which maps an Access value and the roles an action accepts to
 * allowed, forbidden or not_found.
 */
#include "academies/access.hpp"

#include <gtest/gtest.h>

namespace matwise::academies {
namespace {

TEST(AcademyAccessTest, Decisions) {
  using D = Decision;
  struct Case {
    const char* name;
    Access access;
    std::initializer_list<Role> roles;
    Decision expected;
  };
  // Per the expectations: with no validated membership, or once the academy is gone even for an
  // administrator, the answer is not_found rather than forbidden. An empty role list forbids even
  // a draft's creator.
  const Case cases[] = {
      {"owner may manage", {true, Role::owner, false}, {Role::owner}, D::allowed},
      {"professor may not manage", {true, Role::professor, false}, {Role::owner}, D::forbidden},
      {"student reads", {true, Role::student, false}, {Role::owner, Role::professor, Role::student}, D::allowed},
      {"no validated membership: the academy is not revealed", {true, std::nullopt, false}, {Role::student}, D::not_found},
      {"administrator without membership", {true, std::nullopt, true}, {Role::owner}, D::allowed},
      {"administrator and a deleted academy", {false, std::nullopt, true}, {Role::owner}, D::not_found},
      {"missing academy", {false, std::nullopt, false}, {Role::student}, D::not_found},
      {"creator of a draft manages it", {true, std::nullopt, false, true}, {Role::owner}, D::allowed},
      {"creator of a draft is not an administrator", {true, std::nullopt, false, true}, {}, D::forbidden},
  };
  for (const auto& c : cases) EXPECT_EQ(decide(c.access, c.roles), c.expected) << c.name;
}

}  // namespace
}  // namespace matwise::academies
