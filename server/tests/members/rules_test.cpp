/*
 * Unit tests for the pure member rules, needing no server or database. refusal maps an action, a
 * target's role, status and flags, whether the caller is the main owner, and the owner count to an
 * optional error. The tests also cover the query parsers and users::search_fold.
 */
#include <gtest/gtest.h>

#include "members/rules.hpp"
#include "users/rules.hpp"

namespace matwise::members {
namespace {

TEST(MemberRules, WhoMayBeActedOn) {
  // Going by how main and admin are built, the fields are role, status, a main-owner flag and an
  // admin flag.
  const Target student{"student", "validated", false, false};
  const Target pending{"student", "pending_for_approval", false, false};
  const Target managed{"student", "owner_managed", false, false};
  const Target coowner{"owner", "validated", false, false};
  const Target main{"owner", "validated", true, false};
  const Target admin{"student", "validated", false, true};
  struct Case {
    Action action;
    Target target;
    bool caller_main;
    // The academy's owner count; in this table only remove_owner with a count of 1 is refused
    // because of it.
    long owners;
    std::string code;  // empty: allowed
  };
  const Case cases[] = {
      {Action::validate, pending, false, 2, ""},
      {Action::validate, managed, true, 2, "managed_member"},
      {Action::block, student, false, 2, ""},
      {Action::block, coowner, true, 2, "member_is_owner"},
      {Action::block, main, true, 2, "main_owner_protected"},
      {Action::exclude, managed, false, 2, ""},
      {Action::exclude, coowner, true, 2, "owner_not_excludable"},
      {Action::exclude, admin, true, 2, "admin_not_excludable"},
      {Action::exclude, main, true, 2, "main_owner_protected"},
      {Action::promote, student, false, 2, ""},
      {Action::promote, pending, false, 2, "member_not_validated"},
      {Action::demote, main, true, 2, "main_owner_protected"},
      {Action::add_owner, student, false, 2, "main_owner_only"},
      {Action::add_owner, student, true, 2, ""},
      {Action::add_owner, managed, true, 2, "managed_member"},
      {Action::remove_owner, coowner, true, 2, ""},
      {Action::remove_owner, coowner, true, 1, "last_owner"},
      {Action::remove_owner, coowner, false, 2, "main_owner_only"},
      {Action::remove_owner, student, true, 2, "not_an_owner"},
      {Action::remove_owner, main, true, 2, "main_owner_protected"},
      {Action::make_main_owner, coowner, true, 2, ""},
      {Action::make_main_owner, student, true, 2, "not_an_owner"},
      {Action::make_main_owner, main, true, 2, "already_main_owner"},
  };
  for (const auto& c : cases) {
    // An empty result means the action is allowed; otherwise code() holds the same string the API
    // returns.
    const auto refused = refusal(c.action, c.target, c.caller_main, c.owners);
    EXPECT_EQ(refused ? refused->code() : std::string(), c.code)
        << static_cast<int>(c.action) << " on " << c.target.role << "/" << c.target.status;
  }
  // main_owner_only has the forbidden kind, which matches the 403 the API answers for it.
  EXPECT_EQ(refusal(Action::add_owner, student, false, 2)->kind(), domain::Error::Kind::forbidden);
}

TEST(MemberRules, QueryValues) {
  EXPECT_EQ(parse_year_range("1990-2005"), (std::pair{1990, 2005}));
  // Reversed years are put in order rather than refused.
  EXPECT_EQ(parse_year_range("2005-1990"), (std::pair{1990, 2005}));
  // Refused: an empty value, a missing half, two-digit or five-digit years, non-digits, and a year
  // as early as 1899.
  for (const auto* bad : {"", "1990", "1990-", "90-2005", "1990-20050", "abcd-2005", "1899-1950"}) {
    EXPECT_FALSE(parse_year_range(bad)) << bad;
  }
  // Items are trimmed, and empty ones are dropped.
  EXPECT_EQ(split_list(" Blue, ,Black ,"), (std::vector<std::string>{"Blue", "Black"}));
  EXPECT_EQ(role_code(" PROFESSOR "), "professor");
  // Only member roles parse, so "admin" gives no code.
  EXPECT_FALSE(role_code("admin"));
}

TEST(MemberRules, SearchFoldsCaseAndAccents) {
  EXPECT_EQ(users::search_fold("Élodie MÜLLER"), "elodie muller");
  // Letters without a one-letter plain form expand, as in Œ to "oe" and ß to "ss".
  EXPECT_EQ(users::search_fold("João Gonçalves Łukasz Œuvre Straße"), "joao goncalves lukasz oeuvre strasse");
  // Scripts without a plain spelling pass as they are.
  EXPECT_EQ(users::search_fold("田中 Ålesund"), "田中 alesund");
}

}  // namespace
}  // namespace matwise::members
