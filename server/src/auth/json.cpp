/*
 * Builds the account endpoints' JSON answers and the refresh cookie, and reads their request
 * bodies through BodyReader. Each read helper bounds the text with a TextRule before it normalises
 * or judges it. Problems are recorded on the reader with fail, keyed by field name.
 */
#include "auth/json.hpp"

#include <algorithm>

#include "auth/passwords.hpp"
#include "auth/qr.hpp"
#include "auth/totp.hpp"
#include "users/json.hpp"
#include "util/text.hpp"

namespace matwise::auth {
namespace {

// Every text is bounded before any work: an address before it is hashed, a
// password before Argon2 sees it.
constexpr http::TextRule kEmailRule{.max = 254};
// Passwords are not trimmed, since trimming would change the text that gets hashed.
constexpr http::TextRule kPasswordRule{.max = passwords::kMax, .trim = false};
constexpr http::TextRule kCodeRule{.max = 64};

}  // namespace

nlohmann::json token_json(const Tokens& t, bool with_refresh_token) {
  // The access token goes out under two names, so a client reading either field gets it.
  nlohmann::json out = {{"access_token", t.access_token}, {"token", t.access_token}, {"expires_at", t.expires_at}};
  if (with_refresh_token) out["refresh_token"] = t.refresh_token;
  return out;
}

nlohmann::json challenge_json(const std::string& challenge) {
  return {{"mfa_required", true}, {"challenge_token", challenge}};
}

nlohmann::json second_factor_setup_json(const SecondFactorSetup& s) {
  // The issuer label is fixed as Matwise, and the QR image encodes the same otpauth URI that is
  // also sent as text.
  const auto uri = totp::otpauth_uri("Matwise", s.account_email, s.setup.secret_base32);
  return {{"secret", s.setup.secret_base32},
          {"qr_code_url", qr_svg_data_url(uri)},
          {"otpauth_url", uri},
          {"backup_codes", s.setup.backup_codes}};
}

std::string refresh_cookie(const std::string& token, std::int64_t max_age) {
  return std::string(kRefreshCookie) + "=" + token + "; Path=/api/auth; Max-Age=" + std::to_string(max_age) +
         "; HttpOnly; Secure; SameSite=Strict";
}

SignUpForm read_sign_up(http::BodyReader& in) {
  SignUpForm form;
  form.email = read_email(in, "email");
  form.password = in.text("password", kPasswordRule);
  // Strength is judged only when the field passed its rule and is not empty, so a field that
  // already failed keeps its first error.
  if (!in.failed("password") && !form.password.empty()) {
    if (auto problem = passwords::problem(form.password)) in.fail("password", std::move(*problem));
  }
  form.profile = users::read_profile(in, /*require_names=*/true);
  return form;
}

std::string read_email(http::BodyReader& in, const char* name) {
  // Normalised first, then judged as an e-mail only when it read cleanly and is not empty.
  auto email = users::normalize_email(in.text(name, kEmailRule));
  if (!in.failed(name) && !email.empty() && !util::valid_email(email)) in.fail(name, {"validation.email", {}});
  return email;
}

std::string read_login(http::BodyReader& in, const char* name) {
  return users::normalize_email(in.text(name, kEmailRule));
}

std::string read_password(http::BodyReader& in, const char* name) { return in.text(name, kPasswordRule); }

std::string read_code(http::BodyReader& in, const char* name) {
  auto code = in.text(name, kCodeRule);
  // Only spaces are removed, so "123 456" becomes "123456" while other separators stay.
  code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
  return code;
}

SecondFactorChange read_second_factor_change(http::BodyReader& in) {
  SecondFactorChange change;
  change.password = read_password(in, "password");
  change.code = read_code(in, "code");
  return change;
}

PasswordReset read_password_reset(http::BodyReader& in) {
  PasswordReset reset;
  reset.email = read_login(in, "email");
  // A missing token is a broken link, answered as such rather than as a form error.
  reset.token = in.optional_text("token", {.max = 512}).value_or("");
  reset.password = read_password(in, "password");
  return reset;
}

}  // namespace matwise::auth
