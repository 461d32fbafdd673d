#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "auth/mfa.hpp"
#include "auth/service.hpp"
#include "auth/tokens.hpp"
#include "http/body_reader.hpp"

// The account endpoints' wire form: the forms they read and the token
// payloads they answer.
namespace matwise::auth {

inline constexpr const char* kRefreshCookie = "matwise_refresh";

// {access_token, token, refresh_token, expires_at}: older clients read
// `token`. Without refresh_token when it travels in the cookie only.
nlohmann::json token_json(const Tokens& tokens, bool with_refresh_token);
// {mfa_required: true, challenge_token}
nlohmann::json challenge_json(const std::string& challenge);
// {secret, qr_code_url, otpauth_url, backup_codes}
nlohmann::json second_factor_setup_json(const SecondFactorSetup& setup);

// The refresh cookie: scoped to the auth endpoints and never readable by
// scripts; SameSite=Strict keeps other sites from spending it. An empty
// token with max_age 0 clears it.
std::string refresh_cookie(const std::string& token, std::int64_t max_age);

// Sign-up: e-mail, password (length, not a common one) and the profile.
SignUpForm read_sign_up(http::BodyReader& in);
// An address as typed into a form, normalised and checked as an e-mail.
std::string read_email(http::BodyReader& in, const char* name);
// The sign-in name: an e-mail as typed, normalised but not judged (a wrong
// one simply matches no account).
std::string read_login(http::BodyReader& in, const char* name);
// A sign-in password, bounded before any hashing.
std::string read_password(http::BodyReader& in, const char* name);
// A one-time or backup code as typed, without the spaces people put in.
std::string read_code(http::BodyReader& in, const char* name);
// {password, code}: turning the second factor on or off.
SecondFactorChange read_second_factor_change(http::BodyReader& in);
// {email, token, password}: a new password from a reset link. The password
// is judged by the service, which answers the code the link screen reads.
PasswordReset read_password_reset(http::BodyReader& in);

}  // namespace matwise::auth
