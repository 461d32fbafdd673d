#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "auth/context.hpp"
#include "auth/mfa.hpp"
#include "auth/tokens.hpp"
#include "db/database.hpp"
#include "http/context.hpp"
#include "users/service.hpp"
#include "users/store.hpp"

// The account procedures: sign-up, sign-in with its second step, renewal,
// sign-out, the second factor and e-mail verification. Each runs its own
// transactions, counts failures against the lockouts and writes the
// security log. Failures are thrown as http::ApiError (401, 429 and the
// coded 400s the account screens read); the stores below raise domain
// errors only.
namespace matwise::auth {

// Where a request comes from, as the lockouts and the log see it.
struct Origin {
  std::string address;              // the socket's peer ("unknown" when not known)
  std::optional<std::string> lang;  // the language the request named, if it named one
};

struct SignUpForm {
  std::string email;  // normalised
  std::string password;
  users::ProfileChanges profile;
};

struct SignedIn {
  Tokens tokens;
  users::Account account;  // as GET /api/users/me gives it
};

// A password sign-in: a session, or a challenge when the second factor is on.
struct SignInResult {
  std::optional<std::string> challenge;
  std::optional<SignedIn> session;
};

struct SecondFactorSetup {
  mfa::Setup setup;
  std::string account_email;  // names the account in the authenticator app
};

// Turning the second factor on or off: the current password and a code.
struct SecondFactorChange {
  std::string password;
  std::string code;
};

// What a sign-out may name its session by (the first that resolves wins).
struct SignOutProofs {
  std::int64_t caller_session = 0;     // from a valid access token
  std::optional<std::string> bearer;   // an expired access token, or a refresh token
  std::optional<std::string> cookie;   // the refresh cookie
};

users::Account sign_up(db::Database& db, const Context& ctx, const Origin& origin, const SignUpForm& form);
SignInResult sign_in(db::Database& db, const Context& ctx, const Origin& origin, const std::string& login,
                     const std::string& password);
SignedIn finish_sign_in(db::Database& db, const Context& ctx, const Origin& origin, const std::string& challenge,
                        const std::string& code);
Tokens renew(db::Database& db, const Context& ctx, const Origin& origin, const std::string& refresh_token);
void sign_out(db::Database& db, const Context& ctx, const SignOutProofs& proofs);
// Ends every session of the caller's account, the caller's own included.
void sign_out_everywhere(db::Database& db, const http::Caller& caller, const Origin& origin);

bool second_factor_enabled(db::Database& db, const http::Caller& caller);
SecondFactorSetup begin_second_factor(db::Database& db, const Context& ctx, const http::Caller& caller);
// Both end the account's other sessions and mail the owner.
void enable_second_factor(db::Database& db, const Context& ctx, const http::Caller& caller, const Origin& origin,
                          const SecondFactorChange& change);
void disable_second_factor(db::Database& db, const Context& ctx, const http::Caller& caller, const Origin& origin,
                           const SecondFactorChange& change);

// Answers the same whether or not the address has an account.
void send_verification(db::Database& db, const Context& ctx, const Origin& origin, const std::string& email);
void verify_email(db::Database& db, std::int64_t link_id, const std::string& token);

// Mails a reset link when the address has an account; answers the same
// either way.
void request_password_reset(db::Database& db, const Context& ctx, const Origin& origin, const std::string& email);

struct PasswordReset {
  std::string email;  // normalised
  std::string token;
  std::string password;
};
// Spends the link, sets the password and ends every session of the account.
// The second factor stays as it was: the next sign-in still asks for it.
void reset_password(db::Database& db, const Origin& origin, const PasswordReset& reset);

}  // namespace matwise::auth
