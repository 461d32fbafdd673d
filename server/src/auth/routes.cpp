/*
 * Binds the account endpoints to the router and shapes their answers. Each handler reads its JSON
 * body or query, calls finish on the reader, and hands the values plus an Origin built from the
 * request to one procedure in auth/service. Failures arrive as thrown http::ApiError from the
 * readers or the procedures, so handlers only build successful answers. Answers carrying tokens go
 * through with_tokens, which sets the refresh cookie and no-store. register_routes wraps each
 * handler in a closure that holds the database by reference and a shared copy of the Context.
 */
#include "auth/routes.hpp"

#include <limits>

#include "auth/email_change.hpp"
#include "auth/json.hpp"
#include "auth/service.hpp"
#include "http/body_reader.hpp"
#include "http/envelope.hpp"
#include "http/error.hpp"
#include "i18n/messages.hpp"
#include "users/json.hpp"

namespace matwise::auth {
namespace {

using http::RequestContext;
using http::Response;
using Auth = std::shared_ptr<const Context>;

// An empty peer address becomes "unknown", so lockout counters and log lines always have a key.
// The language is set only when the query names lang itself, so a plain request does not change
// the account's stored language through record_lang.
Origin origin_of(const RequestContext& ctx) {
  const auto& address = ctx.request().remote_address;
  Origin o{address.empty() ? "unknown" : address, std::nullopt};
  if (ctx.query("lang")) o.lang = ctx.lang();
  return o;
}

// Marks answers carrying tokens, a challenge or second-factor setup data so caches do not keep
// them.
Response no_store(Response res) {
  res.set_header("Cache-Control", "no-store");
  return res;
}

// Sign-ins answer in the envelope; the renewal at the top level of the body,
// which the client reads outside its usual envelope handling.
Response with_tokens(nlohmann::json payload, const Tokens& tokens, bool top_level) {
  // top_level picks a bare 200 JSON body over the ok envelope. The refresh cookie is set with
  // either shape, using the token's lifetime in seconds.
  auto res = top_level ? http::json_response(200, payload) : http::ok(payload);
  res.headers.emplace_back("Set-Cookie", refresh_cookie(tokens.refresh_token, tokens.refresh_seconds));
  return no_store(std::move(res));
}

Response signed_in(const SignedIn& s) {
  // The body carries the refresh token as well as the cookie, so a sign-in works for clients that
  // keep the token themselves.
  auto payload = token_json(s.tokens, /*with_refresh_token=*/true);
  payload["user"] = users::to_json(s.account);
  return with_tokens(std::move(payload), s.tokens, false);
}

// Answered even when no session was found; the refresh cookie is replaced by an empty value with
// zero seconds.
Response signed_out() {
  auto res = http::ok({{"logged_out", true}});
  res.headers.emplace_back("Set-Cookie", refresh_cookie("", 0));
  return res;
}

Response post_signup(db::Database& db, const Context& auth, RequestContext& ctx) {
  http::BodyReader in(ctx);
  const auto form = read_sign_up(in);
  in.finish();
  return http::created(users::to_json(sign_up(db, auth, origin_of(ctx), form)));
}

Response post_login(db::Database& db, const Context& auth, RequestContext& ctx) {
  http::BodyReader in(ctx);
  const auto login = read_login(in, "login");
  const auto password = read_password(in, "password");
  in.finish();
  const auto result = sign_in(db, auth, origin_of(ctx), login, password);
  // With the second factor on there is no session yet. The answer holds only the challenge and
  // sets no cookie, and the client completes at /api/auth/login/verify-mfa.
  if (result.challenge) return no_store(http::ok(challenge_json(*result.challenge)));
  return signed_in(*result.session);
}

Response post_verify_mfa(db::Database& db, const Context& auth, RequestContext& ctx) {
  http::BodyReader in(ctx);
  // The challenge is capped at 512 characters before it reaches the database.
  const auto challenge = in.text("challenge_token", {.max = 512});
  const auto code = read_code(in, "mfa_code");
  in.finish();
  return signed_in(finish_sign_in(db, auth, origin_of(ctx), challenge, code));
}

// The desktop program renews with its refresh token as the bearer and keeps
// the new one from the body. A page renews with the HttpOnly cookie: the new
// token goes back in the cookie only, so no script ever reads it.
Response post_refresh(db::Database& db, const Context& auth, RequestContext& ctx) {
  // A bearer header wins over the cookie when both are sent. by_bearer also decides whether the
  // new refresh token goes into the body. For example, a page sending only the cookie gets
  // token_json without the refresh token, while with_tokens still sets the new cookie.
  const bool by_bearer = ctx.bearer_token().has_value();
  const auto token = by_bearer ? ctx.bearer_token() : ctx.request().cookie(kRefreshCookie);
  // With neither a bearer nor the cookie, the answer is the same 401 session_ended that renew
  // throws for a dead token.
  if (!token) throw http::ApiError(401, "session_ended");
  const auto tokens = renew(db, auth, origin_of(ctx), *token);
  return with_tokens(token_json(tokens, by_bearer), tokens, true);
}

Response post_logout(db::Database& db, const Context& auth, RequestContext& ctx) {
  SignOutProofs proofs;
  // A resolved caller already names its session. The bearer and cookie are passed too, so sign_out
  // can fall back to them when the access token did not resolve.
  if (ctx.caller()) proofs.caller_session = ctx.caller()->session_id;
  proofs.bearer = ctx.bearer_token();
  proofs.cookie = ctx.request().cookie(kRefreshCookie);
  sign_out(db, auth, proofs);
  return signed_out();
}

Response post_logout_all(db::Database& db, RequestContext& ctx) {
  sign_out_everywhere(db, ctx.require_caller(), origin_of(ctx));
  return signed_out();
}

Response get_mfa_status(db::Database& db, RequestContext& ctx) {
  return http::ok({{"mfa_enabled", second_factor_enabled(db, ctx.require_caller())}});
}

Response post_mfa_setup(db::Database& db, const Context& auth, RequestContext& ctx) {
  return no_store(http::ok(second_factor_setup_json(begin_second_factor(db, auth, ctx.require_caller()))));
}

Response post_mfa_verify_setup(db::Database& db, const Context& auth, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  http::BodyReader in(ctx);
  const auto change = read_second_factor_change(in);
  in.finish();
  enable_second_factor(db, auth, caller, origin_of(ctx), change);
  return http::ok({{"mfa_enabled", true}});
}

Response post_mfa_disable(db::Database& db, const Context& auth, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  http::BodyReader in(ctx);
  const auto change = read_second_factor_change(in);
  in.finish();
  disable_second_factor(db, auth, caller, origin_of(ctx), change);
  return http::ok({{"mfa_enabled", false}});
}

Response post_send_verification(db::Database& db, const Context& auth, RequestContext& ctx) {
  http::BodyReader in(ctx);
  const auto email = read_email(in, "email");
  in.finish();
  send_verification(db, auth, origin_of(ctx), email);
  return http::ok({{"message", i18n::text(ctx.lang(), "messages.verification_sent")}});
}

// A mailed link's ?id=…&token=…; failures answered as codes.
struct MailedLink {
  std::int64_t id = 0;
  std::string token;
};

// Reads the link's id and token from the query and turns a bad id or token into a coded error.
MailedLink mailed_link(const RequestContext& ctx) {
  const auto id_text = ctx.query("id").value_or("");
  MailedLink link{0, ctx.query("token").value_or("")};
  // Digits only. The guard stops before id * 10 + 9 could pass the int64 maximum. Any other
  // character, an overflow, or a missing, empty or zero id leaves id at 0. For example, "42" gives
  // 4 then 42, while "4x" and "-7" give 0.
  for (char ch : id_text) {
    if (ch < '0' || ch > '9' || link.id > (std::numeric_limits<std::int64_t>::max() - 9) / 10) {
      link.id = 0;
      break;
    }
    link.id = link.id * 10 + (ch - '0');
  }
  if (link.id <= 0) throw http::ApiError::coded(404, "verification_not_found");
  // Checked after the id, so a link with both a bad id and a bad token answers 404. The token must
  // be 1 to 512 characters long.
  if (link.token.empty() || link.token.size() > 512) throw http::ApiError::coded(400, "invalid_token");
  return link;
}

Response get_verify_email(db::Database& db, RequestContext& ctx) {
  const auto link = mailed_link(ctx);
  verify_email(db, link.id, link.token);
  return http::ok({{"verified", true}, {"message", i18n::text(ctx.lang(), "messages.email_verified")}});
}

Response post_email_update_request(db::Database& db, const Context& auth, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto user_id = ctx.id_param("userId");
  http::BodyReader in(ctx);
  // Checked by the procedure, which answers each problem with its own code.
  const auto email = in.optional_text("new_email", {.max = 254}).value_or("");
  in.finish();
  // Answers with the time the requested change expires, as the procedure returns it.
  const auto expires_at = email_change::request(db, auth.web_app_url, caller, user_id, email);
  return http::ok({{"expires_at", expires_at}});
}

Response post_email_confirm_update(db::Database& db, RequestContext& ctx) {
  const auto& caller = ctx.require_caller();
  const auto user_id = ctx.id_param("userId");
  http::BodyReader in(ctx);
  // A missing code becomes an empty string, which the procedure answers with its own code, as with
  // the new address above.
  const auto code = in.optional_text("code", {.max = 16}).value_or("");
  in.finish();
  email_change::confirm_by_code(db, caller, user_id, code);
  // Answers with the caller's own account, read after the confirmation has run.
  return http::ok(users::to_json(users::own_account(db, caller)));
}

Response get_confirm_email_update(db::Database& db, RequestContext& ctx) {
  const auto link = mailed_link(ctx);
  email_change::confirm_by_link(db, link.id, link.token);
  return http::ok({{"updated", true}});
}

Response post_forgot_password(db::Database& db, const Context& auth, RequestContext& ctx) {
  http::BodyReader in(ctx);
  const auto email = read_email(in, "email");
  in.finish();
  request_password_reset(db, auth, origin_of(ctx), email);
  return http::ok({{"message", i18n::text(ctx.lang(), "messages.password_reset_sent")}, {"success", true}});
}

Response post_reset_password(db::Database& db, RequestContext& ctx) {
  http::BodyReader in(ctx);
  const auto reset = read_password_reset(in);
  in.finish();
  reset_password(db, origin_of(ctx), reset);
  return no_store(http::ok({{"message", i18n::text(ctx.lang(), "messages.password_reset_done")}}));
}

}  // namespace

void register_routes(http::Router& router, db::Database& db, std::shared_ptr<const Context> auth) {
  // Each closure copies the shared_ptr, so the Context lives as long as any route. db is held by
  // reference and must outlive the router. Handlers are plain function pointers, so only functions
  // with exactly this signature can be bound.
  const auto bind = [&db, auth](Response (*handler)(db::Database&, const Context&, RequestContext&)) {
    return [&db, auth, handler](RequestContext& ctx) { return handler(db, *auth, ctx); };
  };
  // For handlers that need no Context; they receive only the database and the request.
  const auto bind_db = [&db](Response (*handler)(db::Database&, RequestContext&)) {
    return [&db, handler](RequestContext& ctx) { return handler(db, ctx); };
  };
  router.post("/api/auth/signup", bind(post_signup));
  router.post("/api/auth/login", bind(post_login));
  router.post("/api/auth/login/verify-mfa", bind(post_verify_mfa));
  router.post("/api/auth/refresh", bind(post_refresh));
  router.post("/api/auth/logout", bind(post_logout));
  router.post("/api/auth/logout-all", bind_db(post_logout_all));
  router.get("/api/auth/mfa/status", bind_db(get_mfa_status));
  router.post("/api/auth/mfa/setup", bind(post_mfa_setup));
  router.post("/api/auth/mfa/verify-setup", bind(post_mfa_verify_setup));
  router.post("/api/auth/mfa/disable", bind(post_mfa_disable));
  router.post("/api/auth/send-verification", bind(post_send_verification));
  router.get("/api/auth/verify-email", bind_db(get_verify_email));
  router.post("/api/auth/forgot-password", bind(post_forgot_password));
  router.post("/api/users/{userId}/email/update-request", bind(post_email_update_request));
  router.post("/api/users/{userId}/email/confirm-update", bind_db(post_email_confirm_update));
  // The mailed link's address has no /api prefix.
  router.get("/auth/confirm-email-update", bind_db(get_confirm_email_update));
  router.post("/api/auth/reset-password", bind_db(post_reset_password));
}

}  // namespace matwise::auth
