#include "auth/routes.hpp"

#include <spdlog/spdlog.h>

#include <limits>

#include "auth/access_token.hpp"
#include "auth/crypto.hpp"
#include "auth/mfa.hpp"
#include "auth/qr.hpp"
#include "auth/sessions.hpp"
#include "auth/throttle.hpp"
#include "auth/totp.hpp"
#include "auth/verification.hpp"
#include "config/token_secret.hpp"
#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "http/error.hpp"
#include "users/json.hpp"
#include "users/store.hpp"
#include "util/text.hpp"

namespace matwise::auth {
namespace {

using http::ApiError;
using http::RequestContext;
using nlohmann::json;

constexpr std::size_t kPasswordMin = 8;
constexpr std::size_t kPasswordMax = 128;
constexpr const char* kRefreshCookie = "matwise_refresh";

std::string address_of(const RequestContext& ctx) {
  const auto& a = ctx.request().remote_address;
  return a.empty() ? "unknown" : a;
}

// Sign-in addresses and passwords are bounded before any hashing: a long
// input must cost no more than a short one.
constexpr http::TextRule kEmailRule{.max = 254};
constexpr http::TextRule kPasswordRule{.max = kPasswordMax, .trim = false};
constexpr http::TextRule kTokenRule{.max = 512};

// Scoped to the auth endpoints and never readable by scripts; SameSite=Strict
// keeps other sites from spending it.
std::string refresh_cookie(const std::string& token, long max_age) {
  return std::string(kRefreshCookie) + "=" + token + "; Path=/api/auth; Max-Age=" + std::to_string(max_age) +
         "; HttpOnly; Secure; SameSite=Strict";
}

http::Response token_response(json payload, const Tokens& tokens, bool top_level) {
  auto res = top_level ? http::json_response(200, payload) : http::ok(payload);
  res.headers.emplace_back("Set-Cookie", refresh_cookie(tokens.refresh_token, kRefreshTokenDays * 86400));
  res.set_header("Cache-Control", "no-store");
  return res;
}

std::optional<std::string> refresh_token_of(const RequestContext& ctx) {
  if (ctx.bearer_token()) return ctx.bearer_token();
  return ctx.request().cookie(kRefreshCookie);
}

// The session a sign-out names when its bearer no longer resolves to a
// caller. An access token past its time still carries our signature and its
// session; the client sends it alongside the refresh cookie, so each proof is
// tried in turn.
std::optional<std::int64_t> session_to_end(db::Connection& c, const RequestContext& ctx, std::string_view secret) {
  if (const auto& bearer = ctx.bearer_token()) {
    if (auto claims = verify_access_token(*bearer, secret, std::numeric_limits<std::int64_t>::min())) {
      return claims->session_id;
    }
    if (auto session = session_of(c, *bearer)) return session;
  }
  if (auto cookie = ctx.request().cookie(kRefreshCookie)) return session_of(c, *cookie);
  return std::nullopt;
}

ApiError session_ended() { return ApiError(401, "session_ended"); }

// Records a failed second-factor check and answers the failure to throw.
ApiError second_factor_failure(db::Database& db, std::int64_t user_id, const std::string& address, int status) {
  const auto lock = db.transaction([&](db::Connection& c) {
    auto a = throttle::record(c, throttle::kMfaAccount, std::to_string(user_id));
    auto b = throttle::record(c, throttle::kMfaAddress, address);
    return a ? a : b;
  });
  if (lock) return throttle::rate_limited(*lock);
  return ApiError(status, "invalid_code");
}

void ensure_second_factor_unlocked(db::Database& db, std::int64_t user_id, const std::string& address) {
  throttle::ensure_unlocked(db, {throttle::key(throttle::kMfaAccount, std::to_string(user_id)),
                                 throttle::key(throttle::kMfaAddress, address)});
}

// A one-time or backup code as typed, without the spaces people put in.
std::string code_of(http::BodyReader& in, const char* name) {
  auto code = in.text(name, {.max = 64});
  code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
  return code;
}

// The address of a form, checked as an e-mail address.
std::string email_of(http::BodyReader& in, const char* name) {
  auto email = users::normalize_email(in.text(name, kEmailRule));
  if (!in.failed(name) && !email.empty() && !util::valid_email(email)) in.fail(name, {"validation.email", {}});
  return email;
}

void send_mail(const Context& ctx, const std::optional<mail::Mail>& mail) {
  if (!mail) return;
  try {
    ctx.mailer->send(*mail);
  } catch (const std::exception& e) {
    // The account is fine without it; the user can ask for another link.
    spdlog::error("mail to {} failed: {}", mail->to, e.what());
  }
}

}  // namespace

void register_routes(http::Router& router, db::Database& db, std::shared_ptr<const Context> auth) {
  router.post("/api/auth/signup", [&db, auth](RequestContext& ctx) {
    const auto address = address_of(ctx);
    throttle::ensure_unlocked(db, {throttle::key(throttle::kSignupAddress, address)});
    db.transaction([&](db::Connection& c) { throttle::record(c, throttle::kSignupAddress, address); });

    http::BodyReader in(ctx);
    const auto email = email_of(in, "email");
    const auto password = in.text("password", kPasswordRule);
    if (!in.failed("password") && !password.empty() && util::code_points(password) < kPasswordMin) {
      in.fail("password", {"validation.password_length",
                           {{"min", std::to_string(kPasswordMin)}, {"max", std::to_string(kPasswordMax)}}});
    }
    users::NewUser account;
    account.profile = users::read_profile(in, /*require_names=*/true);
    in.finish();
    account.first_name = account.profile.first_name.value_or("");
    account.last_name = account.profile.last_name.value_or("");

    // Role, academy, administrator flag and e-mail state never come from the
    // body: every new account is a student with an address to verify.
    account.email = email;
    account.password_hash = hash_password(password);
    if (ctx.query("lang")) account.lang = ctx.lang();
    std::optional<mail::Mail> mail;
    auto user = db.transaction([&](db::Connection& c) {
      const auto id = users::insert(c, account);
      mail = verification::prepare(c, id, auth->web_app_url);
      return users::find_by_id(c, id);
    });
    send_mail(*auth, mail);
    return http::created(users::to_json(*user));
  });

  router.post("/api/auth/login", [&db, auth](RequestContext& ctx) {
    http::BodyReader in(ctx);
    const auto login = users::normalize_email(in.text("login", kEmailRule));
    const auto password = in.text("password", kPasswordRule);
    in.finish();

    const auto address = address_of(ctx);
    throttle::ensure_unlocked(db, {throttle::key(throttle::kLoginAccount, login),
                                   throttle::key(throttle::kLoginAddress, address)});
    auto user = db.transaction([&](db::Connection& c) { return users::find_by_email(c, login); }, db::TxMode::read);
    bool ok = false;
    if (user && user->password_hash) {
      ok = verify_password(*user->password_hash, password);
    } else {
      burn_password_check(password);
    }
    if (!ok) {
      const auto lock = db.transaction([&](db::Connection& c) {
        auto a = throttle::record(c, throttle::kLoginAccount, login);
        auto b = throttle::record(c, throttle::kLoginAddress, address);
        return a ? a : b;
      });
      if (lock) throw throttle::rate_limited(*lock);
      throw ApiError(401, "invalid_credentials");
    }

    const auto user_id = user->id;
    const bool record_lang = ctx.query("lang").has_value();
    struct Outcome {
      std::optional<std::string> challenge;
      Tokens tokens;
      std::optional<users::User> user;
    };
    auto out = db.transaction([&](db::Connection& c) {
      throttle::clear(c, throttle::kLoginAccount, login);
      // Mail and notification texts follow the language of the last sign-in.
      if (record_lang) c.execute("UPDATE users SET lang = ? WHERE id = ?", {ctx.lang(), user_id});
      Outcome o;
      if (mfa::state(c, user_id) == mfa::State::enabled) {
        o.challenge = mfa::create_challenge(c, user_id);
      } else {
        o.tokens = start_session(c, user_id, auth->token_secret);
        o.user = users::find_by_id(c, user_id);
      }
      return o;
    });
    if (out.challenge) {
      auto res = http::ok({{"mfa_required", true}, {"challenge_token", *out.challenge}});
      res.set_header("Cache-Control", "no-store");
      return res;
    }
    auto payload = token_json(out.tokens);
    payload["user"] = users::to_json(*out.user);
    return token_response(payload, out.tokens, false);
  });

  router.post("/api/auth/login/verify-mfa", [&db, auth](RequestContext& ctx) {
    http::BodyReader in(ctx);
    const auto challenge = in.text("challenge_token", kTokenRule);
    const auto code = code_of(in, "mfa_code");
    in.finish();

    const auto user_id = db.transaction([&](db::Connection& c) { return mfa::challenge_user(c, challenge); },
                                        db::TxMode::read);
    if (!user_id) throw ApiError(401, "invalid_challenge");
    const auto address = address_of(ctx);
    ensure_second_factor_unlocked(db, *user_id, address);

    struct Outcome {
      bool ok = false;
      Tokens tokens;
      std::optional<users::User> user;
    };
    auto out = db.transaction([&](db::Connection& c) {
      Outcome o;
      if (!mfa::check_code(c, *user_id, code, auth->mfa_key)) return o;
      if (!mfa::consume_challenge(c, challenge)) throw ApiError(401, "invalid_challenge");
      throttle::clear(c, throttle::kMfaAccount, std::to_string(*user_id));
      o.ok = true;
      o.tokens = start_session(c, *user_id, auth->token_secret);
      o.user = users::find_by_id(c, *user_id);
      return o;
    });
    if (!out.ok) throw second_factor_failure(db, *user_id, address, 401);
    auto payload = token_json(out.tokens);
    payload["user"] = users::to_json(*out.user);
    return token_response(payload, out.tokens, false);
  });

  // The renewal answers at the top level of the body: the client reads it
  // outside its usual envelope handling.
  router.post("/api/auth/refresh", [&db, auth](RequestContext& ctx) {
    const auto token = refresh_token_of(ctx);
    if (!token) throw session_ended();
    auto rotation = db.transaction([&](db::Connection& c) { return rotate(c, *token, auth->token_secret); });
    if (rotation.outcome == Rotation::Outcome::reused) {
      spdlog::warn("a used refresh token came back; its session is ended");
    }
    if (rotation.outcome != Rotation::Outcome::rotated) throw session_ended();
    return token_response(token_json(rotation.tokens), rotation.tokens, true);
  });

  router.post("/api/auth/logout", [&db, auth](RequestContext& ctx) {
    std::optional<std::int64_t> session;
    if (ctx.caller() && ctx.caller()->session_id) {
      session = ctx.caller()->session_id;
    } else {
      session = db.transaction([&](db::Connection& c) { return session_to_end(c, ctx, auth->token_secret); },
                               db::TxMode::read);
    }
    if (session) db.transaction([&](db::Connection& c) { end_session(c, *session); });
    auto res = http::ok({{"logged_out", true}});
    res.headers.emplace_back("Set-Cookie", refresh_cookie("", 0));
    return res;
  });

  router.get("/api/auth/mfa/status", [&db](RequestContext& ctx) {
    const auto& caller = ctx.require_caller();
    const auto s = db.transaction([&](db::Connection& c) { return mfa::state(c, caller.user_id); }, db::TxMode::read);
    return http::ok({{"mfa_enabled", s == mfa::State::enabled}});
  });

  router.post("/api/auth/mfa/setup", [&db, auth](RequestContext& ctx) {
    const auto& caller = ctx.require_caller();
    struct Outcome {
      mfa::Setup setup;
      std::string email;
    };
    auto out = db.transaction([&](db::Connection& c) {
      if (mfa::state(c, caller.user_id) == mfa::State::enabled) {
        throw ApiError(409, "mfa_already_enabled");
      }
      auto user = users::find_by_id(c, caller.user_id);
      if (!user) throw ApiError::unauthorized();
      return Outcome{mfa::begin_setup(c, caller.user_id, auth->mfa_key), user->email.value_or("")};
    });
    const auto uri = totp::otpauth_uri("Matwise", out.email, out.setup.secret_base32);
    auto res = http::ok({{"secret", out.setup.secret_base32},
                         {"qr_code_url", qr_svg_data_url(uri)},
                         {"otpauth_url", uri},
                         {"backup_codes", out.setup.backup_codes}});
    res.set_header("Cache-Control", "no-store");
    return res;
  });

  router.post("/api/auth/mfa/verify-setup", [&db, auth](RequestContext& ctx) {
    const auto& caller = ctx.require_caller();
    http::BodyReader in(ctx);
    const auto code = code_of(in, "code");
    in.finish();
    const auto address = address_of(ctx);
    ensure_second_factor_unlocked(db, caller.user_id, address);
    const auto ok = db.transaction([&](db::Connection& c) {
      const auto s = mfa::state(c, caller.user_id);
      if (s == mfa::State::enabled) throw ApiError(409, "mfa_already_enabled");
      if (s == mfa::State::none) throw ApiError(400, "mfa_not_set_up");
      return mfa::confirm_setup(c, caller.user_id, code, auth->mfa_key);
    });
    // 400, not 401: a 401 here would make the client renew its session and retry.
    if (!ok) throw second_factor_failure(db, caller.user_id, address, 400);
    return http::ok({{"mfa_enabled", true}});
  });

  router.post("/api/auth/mfa/disable", [&db, auth](RequestContext& ctx) {
    const auto& caller = ctx.require_caller();
    http::BodyReader in(ctx);
    const auto code = code_of(in, "code");
    in.finish();
    const auto address = address_of(ctx);
    ensure_second_factor_unlocked(db, caller.user_id, address);
    const auto ok = db.transaction([&](db::Connection& c) {
      if (mfa::state(c, caller.user_id) != mfa::State::enabled) {
        throw ApiError(400, "mfa_not_enabled");
      }
      if (!mfa::check_code(c, caller.user_id, code, auth->mfa_key)) return false;
      mfa::remove(c, caller.user_id);
      return true;
    });
    if (!ok) throw second_factor_failure(db, caller.user_id, address, 400);
    return http::ok({{"mfa_enabled", false}});
  });

  // Answers the same whether or not the address has an account, so it cannot
  // be used to find out who is registered.
  router.post("/api/auth/send-verification", [&db, auth](RequestContext& ctx) {
    http::BodyReader in(ctx);
    const auto email = email_of(in, "email");
    in.finish();
    const auto address = address_of(ctx);
    throttle::ensure_unlocked(db, {throttle::key(throttle::kVerifyMailAccount, email),
                                   throttle::key(throttle::kVerifyMailAddress, address)});
    auto mail = db.transaction([&](db::Connection& c) -> std::optional<mail::Mail> {
      throttle::record(c, throttle::kVerifyMailAccount, email);
      throttle::record(c, throttle::kVerifyMailAddress, address);
      auto user = users::find_by_email(c, email);
      if (!user) return std::nullopt;
      return verification::prepare(c, user->id, auth->web_app_url);
    });
    send_mail(*auth, mail);
    return http::ok({{"message", i18n::text(ctx.lang(), "messages.verification_sent")}});
  });

  router.get("/api/auth/verify-email", [&db](RequestContext& ctx) {
    const auto id_text = ctx.query("id").value_or("");
    const auto token = ctx.query("token").value_or("");
    std::int64_t id = 0;
    try {
      std::size_t used = 0;
      id = std::stoll(id_text, &used);
      if (used != id_text.size()) id = 0;
    } catch (const std::exception&) {
      id = 0;
    }
    if (id <= 0) throw ApiError::coded(404, "verification_not_found");
    if (token.empty()) throw ApiError::coded(400, "invalid_token");
    db.transaction([&](db::Connection& c) { verification::verify(c, id, token); });
    return http::ok({{"verified", true}, {"message", i18n::text(ctx.lang(), "messages.email_verified")}});
  });
}

Context make_context(const config::Settings& settings) {
  Context c;
  c.token_secret = settings.token_secret_from_env ? *settings.token_secret_from_env
                                                  : config::load_token_secret(settings.data_dir);
  c.mfa_key = settings.mfa_key_from_env ? *settings.mfa_key_from_env
                                        : config::load_secret_key(settings.data_dir, "mfa.key");
  c.web_app_url = settings.web_app_url;
  c.mailer = mail::make_mailer(settings);
  return c;
}

}  // namespace matwise::auth
