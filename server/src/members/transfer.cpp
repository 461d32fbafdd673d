/*
 * Hands an owner-managed account to its person through a single-use mailed link. start() checks
 * the target and the resend limit, voids older unused links, stores only the token's hash and
 * mails the raw token inside the link. complete() validates the link once read-only, hashes the
 * password outside any transaction, then validates it again inside the write. Only then does it
 * give the account its e-mail and password, turn its owner-managed memberships into validated ones
 * and mark the link used.
 */
#include "members/transfer.hpp"

#include "academies/store.hpp"
#include "auth/crypto.hpp"
#include "auth/passwords.hpp"
#include "db/time.hpp"
#include "http/error.hpp"
#include "i18n/messages.hpp"
#include "mail/outbox.hpp"
#include "members/service.hpp"
#include "users/store.hpp"

namespace matwise::members::transfer {
namespace {

// Deleting the member's unused links before inserting leaves the newest link as the only one that
// works.
constexpr const char* kVoidUnused =
    "DELETE FROM account_tokens WHERE user_id = ? AND purpose = 'managed_transfer' AND used_at IS NULL";
constexpr const char* kInsert = R"(
  INSERT INTO account_tokens (user_id, purpose, token_hash, new_email, expires_at)
  VALUES (?, 'managed_transfer', ?, ?, ?) RETURNING id)";
constexpr const char* kFind = R"(
  SELECT user_id, token_hash, new_email, expires_at, used_at FROM account_tokens
  WHERE id = ? AND purpose = 'managed_transfer')";
// The used_at IS NULL guard keeps the first use's time if the row was already marked.
constexpr const char* kMarkUsed = "UPDATE account_tokens SET used_at = ? WHERE id = ? AND used_at IS NULL";
constexpr const char* kGiveLogin = R"(
  UPDATE users SET email = ?, email_lower = ?, password_hash = ?, email_status = 'verified', updated_at = ?
  WHERE id = ? AND deleted_at IS NULL)";
// Every owner_managed membership of the user is validated, in whatever academy.
constexpr const char* kActivate = R"(
  UPDATE academy_memberships SET status = 'validated', updated_at = ?
  WHERE user_id = ? AND status = 'owner_managed')";

void mail_link(db::Connection& c, std::int64_t academy_id, const users::User& member, const std::string& email,
               const std::string& link) {
  const auto academy = academies::find(c, academy_id);
  const auto owner = academy ? users::find_by_id(c, academy->owner_id) : std::nullopt;
  // The mail uses the academy's main owner's language, and fr when the academy or its owner is not
  // found.
  const std::string lang = owner ? owner->lang : std::string("fr");
  const i18n::Vars vars = {
      {"name", member.first_name},
      {"academy", academy ? academy->name : std::string()},
      {"link", link},
      {"days", std::to_string(kValidDays)},
  };
  mail::enqueue(c, mail::Mail{email, i18n::text(lang, "mail.managed_transfer.subject", vars),
                              i18n::text(lang, "mail.managed_transfer.body", vars)});
}

struct Link {
  std::int64_t user_id = 0;
  std::string email;
};

// The link's row when it may still be used, else the code to answer.
Link check(db::Connection& c, std::int64_t token_id, const std::string& token) {
  const auto row = c.query_one(kFind, {token_id});
  // A missing row and a wrong token give the same invalid_token; the hash comparison runs in
  // constant time.
  if (!row || !auth::constant_time_equal(row->text("token_hash"), auth::token_hash(token))) {
    throw http::ApiError::coded(400, "invalid_token");
  }
  if (!row->is_null("used_at")) throw http::ApiError::coded(400, "already_used");
  if (row->text("expires_at") <= db::now_utc()) throw http::ApiError::coded(400, "expired");
  const auto user = users::find_by_id(c, row->int64("user_id"));
  // A link whose user is gone, or one without an address, also answers invalid_token.
  if (!user || row->is_null("new_email")) throw http::ApiError::coded(400, "invalid_token");
  return {user->id, row->text("new_email")};
}

}  // namespace

void start(db::Database& db, const Settings& settings, const http::Caller& caller, std::int64_t academy_id,
           std::int64_t user_id, const std::string& email) {
  db.transaction([&](db::Connection& c) {
    const auto member = managed_target(c, caller, academy_id, user_id);
    const auto subject = std::to_string(user_id);
    // The limit is checked before anything is written and counted only after the new link exists,
    // so a rejected attempt does not count.
    if (auto wait = auth::lockout::wait(c, settings.throttle_key, kResend, subject)) {
      throw auth::lockout::rate_limited(*wait);
    }
    if (users::find_by_email(c, email)) throw http::ApiError(409, "email_in_use");
    c.execute(kVoidUnused, {user_id});
    const auto token = auth::random_token();
    const auto expires =
        db::format_utc(std::chrono::system_clock::now() + std::chrono::hours(24) * kValidDays);
    const auto id = c.query_one(kInsert, {user_id, auth::token_hash(token), email, expires})->int64("id");
    auth::lockout::count(c, settings.throttle_key, kResend, subject);
    mail_link(c, academy_id, member.user, email,
              settings.web_app_url + "/transfer-managed-account?id=" + std::to_string(id) + "&token=" + token);
  });
}

void complete(db::Database& db, std::int64_t token_id, const std::string& token, const std::string& password) {
  // The read-only check makes a bad link fail before a password is judged or hashed.
  db.transaction([&](db::Connection& c) { check(c, token_id, token); }, db::TxMode::read);
  if (auth::passwords::problem(password)) throw http::ApiError::coded(400, "weak_password");
  const auto hash = auth::hash_password(password);
  db.transaction([&](db::Connection& c) {
    // Again inside the write: two clicks on the link race for one use.
    const auto link = check(c, token_id, token);
    if (const auto holder = users::find_by_email(c, link.email); holder && holder->id != link.user_id) {
      throw http::ApiError(409, "email_in_use");
    }
    const auto now = db::now_utc();
    try {
      c.execute(kGiveLogin, {link.email, users::normalize_email(link.email), hash, now, link.user_id});
    } catch (const db::Error& e) {
      // A unique violation means the address was taken after the check above; it answers the same
      // 409 as that check.
      if (e.kind() == db::Error::Kind::unique_violation) throw http::ApiError(409, "email_in_use");
      throw;
    }
    users::refresh_search_text(c, link.user_id);
    c.execute(kActivate, {now, link.user_id});
    // Marked used last, in the same transaction as the account changes, so a rollback leaves the
    // link usable.
    c.execute(kMarkUsed, {now, token_id});
  });
}

}  // namespace matwise::members::transfer
