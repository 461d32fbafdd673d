/*
 * Builds the shared academy scenario for the HTTP tests. Six users are created through
 * AccountClient, and each gets a session token. The owner's draft is posted through the API and
 * then approved directly in the database. A professor and a student get validated memberships
 * written to the database, and the pending user joins with the academy's join code. The verb
 * helpers wrap api.http().request with bearer headers and JSON-serialised bodies. The
 * constructor's order matters: path() needs academy set, and the join needs the code the owner
 * reads.
 */
#include "academy_fixture.hpp"

#include <gtest/gtest.h>

#include "academies/store.hpp"

namespace matwise::test {
namespace {

// An empty token yields only the JSON content type, so passing "" sends an unauthenticated
// request; bearer("abc") gives "Authorization: Bearer abc" plus the content type.
std::vector<std::pair<std::string, std::string>> bearer(const std::string& token) {
  if (token.empty()) return {{"Content-Type", "application/json"}};
  return {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
}

}  // namespace

AcademyFixture::AcademyFixture(TestServer& s) : server(s), api(s) {
  // Writes the new user's id and token through the reference parameters; only the root account
  // passes is_admin = true.
  const auto sign_in = [&](const std::string& email, std::int64_t& id, std::string& token, bool is_admin = false) {
    id = api.create_user(email, is_admin);
    token = api.session(email)["access_token"];
  };
  sign_in("owner@example.org", owner_id, owner);
  sign_in("professor@example.org", professor_id, professor);
  sign_in("student@example.org", student_id, student);
  sign_in("pending@example.org", pending_id, pending);
  sign_in("outsider@example.org", outsider_id, outsider);
  sign_in("root@example.org", admin_id, admin, /*is_admin=*/true);
  academy = approved_academy(owner, "Gracie Lyon");
  add_member(academy, professor_id, "professor");
  add_member(academy, student_id, "student");
  const auto code = get(path(), owner).json()["data"]["join_code"].get<std::string>();
  // Later tests expect this joined user to be refused like an outsider (404), so joining by code
  // does not give the access a validated membership does.
  EXPECT_EQ(post("/api/academies/join", pending, {{"code", code}}).status, 200);
}

// Static, so tests can build and alter a body before any fixture exists; each room's place_id is
// "ChIJ" plus its name, keeping the two places distinct.
nlohmann::json AcademyFixture::draft_body(const std::string& name) {
  const auto address = [](const std::string& room, bool primary, const std::string& formatted) {
    return nlohmann::json{{"name", room},
                          {"place_id", "ChIJ" + room},
                          {"is_primary", primary},
                          {"formatted_address", formatted},
                          {"latitude", 45.764},
                          {"longitude", 4.8357},
                          {"street_number", "12"},
                          {"street_name", "Rue de la République"},
                          {"city", "Lyon"},
                          {"postal_code", "69002"},
                          {"country", "France"},
                          {"country_code", "FR"}};
  };
  return {{"name", name},
          {"description", "Jiu-jitsu for everyone"},
          {"size", "10-50"},
          {"website", "https://gracie-lyon.example"},
          {"phone", "+33 4 72 00 00 00"},
          {"email", "contact@gracie-lyon.example"},
          {"sportIds", nlohmann::json::array({1})},
          {"addresses",
           {address("Main", true, "12 Rue de la République, 69002 Lyon"),
            address("Annex", false, "3 Quai Rambaud, 69002 Lyon")}}};
}

HttpResponse AcademyFixture::get(const std::string& path, const std::string& token) const {
  return api.http().request("GET", path, {}, bearer(token));
}
// A nlohmann::json null body dumps as the text "null", which is what callers passing nullptr send.
HttpResponse AcademyFixture::post(const std::string& path, const std::string& token, const nlohmann::json& body) const {
  return api.http().request("POST", path, body.dump(), bearer(token));
}
HttpResponse AcademyFixture::put(const std::string& path, const std::string& token, const nlohmann::json& body) const {
  return api.http().request("PUT", path, body.dump(), bearer(token));
}
HttpResponse AcademyFixture::del(const std::string& path, const std::string& token) const {
  return api.http().request("DELETE", path, {}, bearer(token));
}

// Approval goes through academies::approve in a database transaction, not through any HTTP route.
std::int64_t AcademyFixture::approved_academy(const std::string& owner_token, const std::string& name) {
  auto res = post("/api/academies/draft", owner_token, draft_body(name));
  EXPECT_EQ(res.status, 201) << res.body;
  const auto id = res.json()["data"]["id"].get<std::int64_t>();
  server.db().transaction([&](db::Connection& c) { academies::approve(c, id); });
  return id;
}

// Status is always "validated"; the role string is passed through unchecked here.
void AcademyFixture::add_member(std::int64_t academy_id, std::int64_t user_id, const std::string& role) {
  server.db().transaction(
      [&](db::Connection& c) { academies::insert_membership(c, academy_id, user_id, role, "validated"); });
}

}  // namespace matwise::test
