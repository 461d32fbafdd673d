#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "support/test_server.hpp"

namespace matwise::test {

inline constexpr const char* kPassword = "Tatami-2024!";

// Calls the account endpoints of a TestServer the way the client does.
class AccountClient {
 public:
  explicit AccountClient(TestServer& server) : server_(server), http_(server.client()) {}

  // A verified account written straight to the database (no mail, no limits).
  std::int64_t create_user(const std::string& email, bool is_admin = false, const std::string& password = kPassword);

  HttpResponse signup(const nlohmann::json& body, const std::string& lang = "en") const;
  HttpResponse login(const std::string& email, const std::string& password = kPassword,
                     const std::string& lang = "en") const;
  // Signs in and answers the token payload (fails the test when it cannot).
  nlohmann::json session(const std::string& email, const std::string& password = kPassword) const;

  HttpResponse refresh(const std::string& refresh_token) const;
  HttpResponse get(const std::string& path, const std::string& access_token) const;
  HttpResponse post(const std::string& path, const std::string& access_token, const nlohmann::json& body = {}) const;
  HttpResponse patch(const std::string& path, const std::string& access_token, const nlohmann::json& body) const;

  const HttpClient& http() const { return http_; }

 private:
  TestServer& server_;
  HttpClient http_;
};

// The value of a Set-Cookie header's cookie ("name=value; …" -> value).
std::string cookie_value(const HttpResponse& res, const std::string& name);

}  // namespace matwise::test
