/*
 * Implements the account procedures with short database transactions. A guarded step follows one
 * order: a read-only transaction asks the lockout whether the attempt may run, the slow password
 * check runs outside any transaction, and a failure is counted in its own transaction through
 * failure() before the error is thrown. The success path then re-reads the state and writes in one
 * transaction. Security log lines are written after the transaction they describe has returned.
 */
#include "auth/service.hpp"

#include <algorithm>
#include <limits>

#include "auth/access_token.hpp"
#include "auth/crypto.hpp"
#include "auth/lockout.hpp"
#include "auth/mails.hpp"
#include "auth/password_reset.hpp"
#include "auth/passwords.hpp"
#include "auth/security_log.hpp"
#include "auth/sessions.hpp"
#include "auth/verification.hpp"
#include "http/error.hpp"

namespace matwise::auth {
namespace {

using http::ApiError;
using security_log::Event;

using lockout::rate_limited;

ApiError session_ended() { return ApiError(401, "session_ended"); }

// 400 with the member named, so the form can show it under the field.
ApiError wrong_password() {
  return ApiError(400, "invalid_password", {"errors.invalid_password", {}},
                  {{"password", {{"errors.invalid_password", {}}}}});
}

void ensure_unlocked(db::Database& db, const lockout::Attempt& attempt) {
  // Read-only: asking for the wait counts nothing. A wait that is present becomes the rate_limited
  // error before any password work.
  const auto wait = db.transaction([&](db::Connection& c) { return attempt.wait(c); }, db::TxMode::read);
  if (wait) throw rate_limited(*wait);
}

// Counts a failure and answers what to throw: the lock it started, else `otherwise`.
ApiError failure(db::Database& db, const lockout::Attempt& attempt, Event event, std::optional<std::int64_t> user_id,
                 const Origin& origin, ApiError otherwise) {
  // The count runs in its own transaction, which returns before the caller throws, so the failure
  // stays recorded although the request fails. The failure line is written first; a lockout line
  // follows only when this failure started a lock, and the lock's error then replaces `otherwise`.
  const auto lock = db.transaction([&](db::Connection& c) { return attempt.fail(c); });
  security_log::write({event, user_id, origin.address});
  if (!lock) return otherwise;
  security_log::write({Event::lockout, user_id, origin.address, lock->action, lock->seconds});
  return rate_limited(lock->seconds);
}

lockout::Attempt second_factor_attempt(const Context& ctx, std::int64_t user_id, const Origin& origin) {
  // The key is the user id, so failures at finish_sign_in, enable and disable all count under the
  // same kSecondFactor key for one account.
  return {ctx.token_secret, lockout::kSecondFactor, std::to_string(user_id), origin.address, user_id};
}

// Every sign-in records the language it was made in: mails follow it.
void record_lang(db::Connection& c, const Origin& origin, std::int64_t user_id) {
  if (origin.lang) sessions::record_lang(c, user_id, *origin.lang);
}

users::User account_of(db::Connection& c, std::int64_t user_id) {
  auto user = users::find_by_id(c, user_id);
  // The token resolver refuses deleted accounts; this is the race where the
  // account went between the two reads.
  if (!user) throw ApiError::unauthorized();
  return *user;
}

// The current password of a signed-in caller, counted like a wrong code.
void check_password(db::Database& db, const lockout::Attempt& attempt, const http::Caller& caller,
                    const Origin& origin, const std::string& password) {
  // Read in its own read-only transaction, so the hash check below holds no transaction.
  const auto user =
      db.transaction([&](db::Connection& c) { return users::find_by_id(c, caller.user_id); }, db::TxMode::read);
  bool ok = false;
  if (user && user->password_hash) {
    ok = verify_password(*user->password_hash, password);
  } else {
    // An account without a password hash still spends the hashing time and then counts as a
    // failure.
    burn_password_check(password);
  }
  // Counted as second_factor_failed under the second-factor attempt, so wrong passwords and wrong
  // codes share one limit.
  if (!ok) throw failure(db, attempt, Event::second_factor_failed, caller.user_id, origin, wrong_password());
}

// The second factor changes: the account's other sessions end (whoever else
// was signed in must prove themselves again), and the owner is told by mail.
void after_second_factor_change(db::Connection& c, const http::Caller& caller, bool enabled) {
  // Runs inside the change's transaction, so the ended sessions and the queued mail commit or roll
  // back with it. The caller's session id is passed so that session survives.
  sessions::end_all(c, caller.user_id, caller.session_id);
  mails::enqueue(c, mails::second_factor_changed(account_of(c, caller.user_id), enabled));
}

}  // namespace

users::Account sign_up(db::Database& db, const Context& ctx, const Origin& origin, const SignUpForm& form) {
  db.transaction([&](db::Connection& c) {
    // The wait and the count commit before the password is hashed. Every sign-up attempt from an
    // address therefore counts, even one whose insert fails later.
    if (auto wait = lockout::wait(c, ctx.token_secret, lockout::kSignUpAddress, origin.address)) {
      throw rate_limited(*wait);
    }
    lockout::count(c, ctx.token_secret, lockout::kSignUpAddress, origin.address);
  });

  // Role, academy, administrator flag and e-mail state never come from the
  // request: every new account is a student with an address to verify.
  users::NewUser account;
  account.email = form.email;
  // Missing names become empty strings; the whole profile is stored as well.
  account.first_name = form.profile.first_name.value_or("");
  account.last_name = form.profile.last_name.value_or("");
  account.profile = form.profile;
  account.password_hash = hash_password(form.password);
  if (origin.lang) account.lang = *origin.lang;

  // The insert, the verification link and its mail share one transaction, so if any step throws,
  // no account is left without its mail.
  return db.transaction([&](db::Connection& c) {
    const auto id = users::insert(c, account);
    auto created = account_of(c, id);
    mails::enqueue(c, mails::verification(created, verification::create(c, id), ctx.web_app_url));
    return users::with_extras(c, std::move(created));
  });
}

SignInResult sign_in(db::Database& db, const Context& ctx, const Origin& origin, const std::string& login,
                     const std::string& password) {
  // Looked up before the lockout check so a known account's id can join the attempt. An unknown
  // login still gets an attempt keyed by login and address.
  const auto user = db.transaction([&](db::Connection& c) { return users::find_by_email(c, login); },
                                   db::TxMode::read);
  const auto user_id = user ? std::optional<std::int64_t>(user->id) : std::nullopt;
  const lockout::Attempt attempt(ctx.token_secret, lockout::kSignIn, login, origin.address, user_id);
  ensure_unlocked(db, attempt);

  bool ok = false;
  if (user && user->password_hash) {
    ok = verify_password(*user->password_hash, password);
  } else {
    // An unknown address costs the same time as a wrong password.
    burn_password_check(password);
  }
  if (!ok) {
    throw failure(db, attempt, Event::sign_in_failed, user_id, origin, ApiError(401, "invalid_credentials"));
  }

  // Success clears the counter. With the second factor on, only a challenge is made, and remember
  // is not called until finish_sign_in completes.
  return db.transaction([&](db::Connection& c) {
    attempt.succeed(c);
    record_lang(c, origin, user->id);
    SignInResult out;
    if (mfa::state(c, user->id) == mfa::State::enabled) {
      out.challenge = mfa::create_challenge(c, user->id);
    } else {
      attempt.remember(c);
      auto tokens = start_session(c, user->id, ctx);
      out.session = SignedIn{std::move(tokens), users::with_extras(c, account_of(c, user->id))};
    }
    return out;
  });
}

SignedIn finish_sign_in(db::Database& db, const Context& ctx, const Origin& origin, const std::string& challenge,
                        const std::string& code) {
  const auto user_id = db.transaction([&](db::Connection& c) { return mfa::challenge_user(c, challenge); },
                                      db::TxMode::read);
  // A challenge that resolves to no user answers 401 before any counter is touched, since there is
  // no account to count against.
  if (!user_id) throw ApiError(401, "invalid_challenge");
  const auto attempt = second_factor_attempt(ctx, *user_id, origin);
  ensure_unlocked(db, attempt);

  auto out = db.transaction([&](db::Connection& c) -> std::optional<SignedIn> {
    // The code is checked before the challenge is consumed, so a wrong code leaves the challenge
    // for another try. Returning nullopt ends the transaction without a session and leaves the
    // counting to failure below.
    if (!mfa::check_code(c, *user_id, code, ctx.mfa_key)) return std::nullopt;
    // Consuming can fail when the challenge stopped being usable after the lookup above, for
    // example when another request spent it.
    if (!mfa::consume_challenge(c, challenge)) throw ApiError(401, "invalid_challenge");
    attempt.succeed(c);
    attempt.remember(c);
    auto tokens = start_session(c, *user_id, ctx);
    return SignedIn{std::move(tokens), users::with_extras(c, account_of(c, *user_id))};
  });
  if (!out) throw failure(db, attempt, Event::second_factor_failed, user_id, origin, ApiError(401, "invalid_code"));
  return std::move(*out);
}

Tokens renew(db::Database& db, const Context& ctx, const Origin& origin, const std::string& refresh_token) {
  // Committed before answering: a reused token's session must stay ended.
  auto rotation = db.transaction([&](db::Connection& c) { return rotate(c, refresh_token, ctx); });
  // Only a reused token writes a log line. Every outcome other than rotated answers session_ended.
  if (rotation.outcome == Rotation::Outcome::reused) {
    security_log::write({Event::refresh_token_reused, rotation.user_id, origin.address});
  }
  // The test runs outside the transaction, so the throw cannot undo what rotate committed.
  if (rotation.outcome != Rotation::Outcome::rotated) throw session_ended();
  return std::move(rotation.tokens);
}

void sign_out(db::Database& db, const Context& ctx, const SignOutProofs& proofs) {
  db.transaction([&](db::Connection& c) {
    std::optional<std::int64_t> session;
    // caller_session is 0 when no valid access token named one, and 0 counts as absent here.
    if (proofs.caller_session) {
      session = proofs.caller_session;
    } else if (proofs.bearer) {
      // An access token past its time still carries our signature and its
      // session: the client signs out with whatever it holds.
      if (auto claims = verify_access_token(*proofs.bearer, ctx.token_secret, std::numeric_limits<std::int64_t>::min())) {
        session = claims->session_id;
      } else {
        // A bearer that fails verification is tried as a refresh token, looked up by its hash.
        session = sessions::session_of(c, token_hash(*proofs.bearer));
      }
    }
    // The cookie is tried whenever the bearer named no session. If no proof resolves, nothing
    // ends, and the route still answers signed out.
    if (!session && proofs.cookie) session = sessions::session_of(c, token_hash(*proofs.cookie));
    if (session) sessions::end(c, *session);
  });
}

void sign_out_everywhere(db::Database& db, const http::Caller& caller, const Origin& origin) {
  db.transaction([&](db::Connection& c) { sessions::end_all(c, caller.user_id); });
  // Logged only after the sessions have ended.
  security_log::write({Event::signed_out_everywhere, caller.user_id, origin.address});
}

bool second_factor_enabled(db::Database& db, const http::Caller& caller) {
  return db.transaction([&](db::Connection& c) { return mfa::state(c, caller.user_id) == mfa::State::enabled; },
                        db::TxMode::read);
}

SecondFactorSetup begin_second_factor(db::Database& db, const Context& ctx, const http::Caller& caller) {
  return db.transaction([&](db::Connection& c) {
    // Refused while a factor is enabled, so a working factor cannot be replaced through setup.
    if (mfa::state(c, caller.user_id) == mfa::State::enabled) throw ApiError(409, "mfa_already_enabled");
    const auto user = account_of(c, caller.user_id);
    // An account without an e-mail is named by an empty string.
    return SecondFactorSetup{mfa::begin_setup(c, caller.user_id, ctx.mfa_key), user.email.value_or("")};
  });
}

void enable_second_factor(db::Database& db, const Context& ctx, const http::Caller& caller, const Origin& origin,
                          const SecondFactorChange& change) {
  const auto attempt = second_factor_attempt(ctx, caller.user_id, origin);
  ensure_unlocked(db, attempt);
  const auto state = [&](db::Connection& c) {
    const auto s = mfa::state(c, caller.user_id);
    if (s == mfa::State::enabled) throw ApiError(409, "mfa_already_enabled");
    if (s == mfa::State::none) throw ApiError(400, "mfa_not_set_up");
  };
  // The state is checked read-only before the password, so a request in the wrong state costs no
  // hashing and no count. For example, enabling twice answers 409 without touching the password.
  // The state is checked again in the write transaction, because it may change in between.
  db.transaction(state, db::TxMode::read);
  // A wrong password counts against the second-factor key and throws before the code is looked at.
  check_password(db, attempt, caller, origin, change.password);

  const bool ok = db.transaction([&](db::Connection& c) {
    state(c);
    // A wrong code returns false instead of throwing, so the transaction returns and the failure
    // is counted afterwards.
    if (!mfa::confirm_setup(c, caller.user_id, change.code, ctx.mfa_key)) return false;
    attempt.succeed(c);
    after_second_factor_change(c, caller, true);
    return true;
  });
  // 400, not 401: a 401 here would make the client renew its session and retry.
  if (!ok) {
    throw failure(db, attempt, Event::second_factor_failed, caller.user_id, origin, ApiError(400, "invalid_code"));
  }
  security_log::write({Event::second_factor_enabled, caller.user_id, origin.address});
}

void disable_second_factor(db::Database& db, const Context& ctx, const http::Caller& caller, const Origin& origin,
                           const SecondFactorChange& change) {
  const auto attempt = second_factor_attempt(ctx, caller.user_id, origin);
  ensure_unlocked(db, attempt);
  const auto state = [&](db::Connection& c) {
    if (mfa::state(c, caller.user_id) != mfa::State::enabled) throw ApiError(400, "mfa_not_enabled");
  };
  // Same order as enabling: the state, then the password, then the state again together with the
  // code.
  db.transaction(state, db::TxMode::read);
  check_password(db, attempt, caller, origin, change.password);

  const bool ok = db.transaction([&](db::Connection& c) {
    state(c);
    // The code is checked against the current factor before removal, so turning it off needs a
    // working authenticator as well as the password.
    if (!mfa::check_code(c, caller.user_id, change.code, ctx.mfa_key)) return false;
    mfa::remove(c, caller.user_id);
    attempt.succeed(c);
    after_second_factor_change(c, caller, false);
    return true;
  });
  if (!ok) {
    throw failure(db, attempt, Event::second_factor_failed, caller.user_id, origin, ApiError(400, "invalid_code"));
  }
  security_log::write({Event::second_factor_disabled, caller.user_id, origin.address});
}

void send_verification(db::Database& db, const Context& ctx, const Origin& origin, const std::string& email) {
  const auto& key = ctx.token_secret;
  db.transaction([&](db::Connection& c) {
    const auto wait_account = lockout::wait(c, key, lockout::kVerifyMailAccount, email);
    const auto wait_address = lockout::wait(c, key, lockout::kVerifyMailAddress, origin.address);
    // Both counters are checked before either is counted, and both are counted for any address,
    // known or not. For example, waits of 30 and 120 seconds answer with 120.
    if (wait_account || wait_address) throw rate_limited(std::max(wait_account.value_or(0), wait_address.value_or(0)));
    lockout::count(c, key, lockout::kVerifyMailAccount, email);
    lockout::count(c, key, lockout::kVerifyMailAddress, origin.address);
    auto user = users::find_by_email(c, email);
    // No mail for an unknown address, an account without an e-mail, or one already verified; the
    // caller's answer is the same in each case.
    if (!user || !user->email || user->email_status == "verified") return;
    // Past the day's allowance the answer stays the same, so it says
    // nothing about the address; the reminder shows the limit itself.
    if (!verification::may_send(c, user->id)) return;
    mails::enqueue(c, mails::verification(*user, verification::create(c, user->id), ctx.web_app_url));
  });
}

void verify_email(db::Database& db, std::int64_t link_id, const std::string& token) {
  const auto outcome = db.transaction([&](db::Connection& c) { return verification::verify(c, link_id, token); });
  // The link screen maps these codes (sent as the message) to its own texts.
  switch (outcome) {
    case verification::Outcome::verified:
      return;
    case verification::Outcome::not_found:
      throw ApiError::coded(404, "verification_not_found");
    case verification::Outcome::invalid_token:
      throw ApiError::coded(400, "invalid_token");
    case verification::Outcome::already_used:
      throw ApiError::coded(400, "already_used");
    case verification::Outcome::expired:
      throw ApiError::coded(400, "expired");
  }
}

void request_password_reset(db::Database& db, const Context& ctx, const Origin& origin, const std::string& email) {
  const auto& key = ctx.token_secret;
  db.transaction([&](db::Connection& c) {
    const auto wait_account = lockout::wait(c, key, lockout::kResetMailAccount, email);
    const auto wait_address = lockout::wait(c, key, lockout::kResetMailAddress, origin.address);
    // Same waits and counting as send_verification, using the reset counters.
    if (wait_account || wait_address) throw rate_limited(std::max(wait_account.value_or(0), wait_address.value_or(0)));
    lockout::count(c, key, lockout::kResetMailAccount, email);
    lockout::count(c, key, lockout::kResetMailAddress, origin.address);
    auto user = users::find_by_email(c, email);
    // Accounts an academy manages have no password to reset.
    if (!user || !user->email || !user->password_hash) return;
    mails::enqueue(c, mails::password_reset(*user, password_reset::create(c, user->id), ctx.web_app_url));
  });
}

void reset_password(db::Database& db, const Origin& origin, const PasswordReset& reset) {
  // The link screens map these codes, sent as the message, to their texts.
  const auto refuse = [](links::Outcome outcome) {
    switch (outcome) {
      case links::Outcome::already_used:
        return ApiError::coded(400, "already_used");
      case links::Outcome::expired:
        return ApiError::coded(400, "expired");
      default:
        return ApiError::coded(400, "invalid_token");
    }
  };
  const auto check = [&](db::Connection& c) {
    auto found = links::check_by_token(c, links::kResetPassword, reset.token);
    if (found.outcome != links::Outcome::valid) throw refuse(found.outcome);
    // A link works only with the address it was sent to.
    const auto user = users::find_by_id(c, found.user_id);
    // The stored address is normalised before the comparison because the request's address arrives
    // normalised.
    if (!user || !user->email || users::normalize_email(*user->email) != reset.email) {
      throw refuse(links::Outcome::invalid_token);
    }
    return found;
  };
  // A read-only check first, so a bad link is refused before the strength check and the slow hash.
  db.transaction(check, db::TxMode::read);
  if (passwords::problem(reset.password)) throw ApiError::coded(400, "weak_password");

  // Hashed outside the transaction: it takes a while and holds no row.
  const auto hash = hash_password(reset.password);
  const auto user_id = db.transaction([&](db::Connection& c) {
    // The link is checked again because it may have changed since the first check. A false from
    // spend means the link was spent after that check, and the request is answered as
    // already_used.
    const auto found = check(c);
    if (!links::spend(c, found.id)) throw refuse(links::Outcome::already_used);
    password_reset::set_password(c, found.user_id, hash);
    // Every session of the account ends; no session is kept.
    sessions::end_all(c, found.user_id);
    return found.user_id;
  });
  // Logged after the commit, with the user id taken from the spent link.
  security_log::write({Event::password_reset, user_id, origin.address});
}

}  // namespace matwise::auth
