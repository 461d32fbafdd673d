/*
 * Implements the test account client: verified users written straight to the database, and thin
 * wrappers that send signup, login, refresh and authenticated GET, POST and PATCH calls through
 * the server's HTTP client. Authenticated calls pass the access or refresh token as a bearer
 * header. cookie_value reads one cookie out of a response's Set-Cookie header.
 */
#include "support/accounts.hpp"

#include <gtest/gtest.h>

#include "auth/accounts.hpp"

namespace matwise::test {

// Every user gets the same first and last name; only the email, admin flag and password differ.
// The id comes from create_verified inside one transaction.
std::int64_t AccountClient::create_user(const std::string& email, bool is_admin, const std::string& password) {
  return server_.db().transaction([&](db::Connection& c) {
    users::NewUser user;
    user.email = email;
    user.first_name = "Ana";
    user.last_name = "Costa";
    user.is_admin = is_admin;
    return auth::accounts::create_verified(c, user, password);
  });
}

HttpResponse AccountClient::signup(const nlohmann::json& body, const std::string& lang) const {
  return http_.post_json("/api/auth/signup?lang=" + lang, body.dump());
}

HttpResponse AccountClient::login(const std::string& email, const std::string& password,
                                  const std::string& lang) const {
  return http_.post_json("/api/auth/login?lang=" + lang,
                         nlohmann::json{{"login", email}, {"password", password}}.dump());
}

// On a failed login the test is marked failed and an empty object is returned instead of the error
// body.
nlohmann::json AccountClient::session(const std::string& email, const std::string& password) const {
  auto res = login(email, password);
  EXPECT_EQ(res.status, 200) << res.body;
  if (res.status != 200) return nlohmann::json::object();
  return res.json()["data"];
}

HttpResponse AccountClient::refresh(const std::string& refresh_token) const {
  // The refresh token travels in the Authorization header; the body is an empty JSON object.
  return http_.post_json("/api/auth/refresh", "{}", {{"Authorization", "Bearer " + refresh_token}});
}

HttpResponse AccountClient::get(const std::string& path, const std::string& access_token) const {
  return http_.get(path, {{"Authorization", "Bearer " + access_token}});
}

HttpResponse AccountClient::post(const std::string& path, const std::string& access_token,
                                 const nlohmann::json& body) const {
  // A null body, the default, is sent as {} so the server always receives a JSON object.
  return http_.post_json(path, body.is_null() ? "{}" : body.dump(), {{"Authorization", "Bearer " + access_token}});
}

HttpResponse AccountClient::patch(const std::string& path, const std::string& access_token,
                                  const nlohmann::json& body) const {
  // HttpClient has no PATCH helper, so the JSON content type is added here.
  return http_.request("PATCH", path, body.dump(),
                       {{"Authorization", "Bearer " + access_token}, {"Content-Type", "application/json"}});
}

// Repeated Set-Cookie headers are joined with ", " by the parser, so the search covers all of
// them. Returns empty when the name is absent; when no ';' follows, find yields npos and substr
// takes the rest of the header.
std::string cookie_value(const HttpResponse& res, const std::string& name) {
  const auto header = res.header("set-cookie");
  const auto start = header.find(name + "=");
  if (start == std::string::npos) return {};
  const auto from = start + name.size() + 1;
  return header.substr(from, header.find(';', from) - from);
}

}  // namespace matwise::test
