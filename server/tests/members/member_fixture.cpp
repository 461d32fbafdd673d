/*
 * Builds the member test world on the academy fixture. It creates people with varied membership
 * statuses, a second validated owner of the academy, and a second academy with its own owner and
 * one student. Most rows are written straight to the database, while accounts that need a session
 * token are created through the API. The helper that adds a person inserts the user and the
 * membership in one transaction. Others read a membership's status or role back, or fetch the last
 * mail sent to an address.
 */
#include "member_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "academies/store.hpp"
#include "users/store.hpp"

namespace matwise::test {

MemberFixture::MemberFixture(TestServer& s) : AcademyFixture(s) {
  // Five people cover a validated adult and child, a pending member, a blocked member and an
  // owner-managed child with no email or belt.
  elodie = person("Élodie", "Müller", "female", "1990-05-01", "Blue", "validated", "elodie@example.org");
  marc = person("Marc", "Dupont", "male", "2012-03-03", "Gray", "validated", "marc@example.org");
  zoe = person("Zoé", "Martin", "female", "2000-01-01", "White", "pending_for_approval", "zoe@example.org");
  bruno = person("Bruno", "Silva", "male", "1985-07-07", "Black", "blocked", "bruno@example.org");
  leo = person("Léo", "Petit", "male", "2015-09-09", std::nullopt, "owner_managed", std::nullopt);
  // The co-owner signs up through the API to get a session token, then becomes a validated owner
  // through a direct insert.
  coowner_id = api.create_user("coowner@example.org");
  coowner = api.session("coowner@example.org")["access_token"];
  server.db().transaction(
      [&](db::Connection& c) { academies::insert_membership(c, academy, coowner_id, "owner", "validated"); });
  // Another academy and one of its members.
  const auto boss = api.create_user("boss@example.org");
  (void)boss;
  // The other academy's owner needs a token, because approved_academy creates the academy as that
  // user.
  stranger_owner = api.session("boss@example.org")["access_token"];
  other_academy = approved_academy(stranger_owner, "Elsewhere BJJ");
  stranger_id = api.create_user("stranger@example.org");
  add_member(other_academy, stranger_id, "student");
}

std::int64_t MemberFixture::person(const std::string& first, const std::string& last, const std::string& gender,
                                   const std::optional<std::string>& birthday, const std::optional<std::string>& belt,
                                   const std::string& status, const std::optional<std::string>& email,
                                   const std::string& role) {
  // The user and its membership are inserted in one transaction, and the new user's id is
  // returned.
  return server.db().transaction([&](db::Connection& c) {
    users::NewUser u;
    // Without an email, the NewUser carries an empty string.
    u.email = email.value_or("");
    u.first_name = first;
    u.last_name = last;
    u.profile.gender = std::optional<std::string>(gender);
    if (birthday) u.profile.birthday = std::optional<std::string>(*birthday);
    if (belt) u.profile.belt_color = std::optional<std::string>(*belt);
    u.verified = true;
    const auto id = users::insert(c, u);
    academies::insert_membership(c, academy, id, role, status);
    return id;
  });
}

// Returns nullopt when the user has no membership in this academy.
std::optional<std::string> MemberFixture::status_of(std::int64_t user_id) const {
  auto row = server.db().query_one("SELECT status FROM academy_memberships WHERE academy_id = ? AND user_id = ?",
                                   {academy, user_id});
  return row ? std::optional<std::string>(row->text("status")) : std::nullopt;
}

std::optional<std::string> MemberFixture::role_of(std::int64_t user_id) const {
  auto row = server.db().query_one("SELECT role FROM academy_memberships WHERE academy_id = ? AND user_id = ?",
                                   {academy, user_id});
  return row ? std::optional<std::string>(row->text("role")) : std::nullopt;
}

// Waits for pending mail, then reads every file in data_dir/mail in name order. It returns the
// text of the last one whose headers hold "To: " plus the address plus CRLF, or an empty string
// when none matches or the folder does not exist.
std::string MemberFixture::last_mail(const std::string& to) const {
  server.wait_for_mail();
  std::vector<std::filesystem::path> files;
  const auto dir = server.settings().data_dir / "mail";
  if (std::filesystem::exists(dir)) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
  }
  // Sorting by name makes "last" mean the highest file name among the matches.
  std::sort(files.begin(), files.end());
  std::string found;
  for (const auto& file : files) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // Ending the match at CRLF, after the "To: " prefix, stops an address from matching a longer
    // one that contains it.
    if (text.str().find("To: " + to + "\r\n") != std::string::npos) found = text.str();
  }
  return found;
}

}  // namespace matwise::test
