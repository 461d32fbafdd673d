/*
 * Carries the e-mail change flow over account_tokens rows of purpose email_change. request checks
 * the caller and the address and enforces a daily cap and a gap between requests. It then creates
 * a row through links::create, stores the hashed code and new address on it, and queues the code
 * mail, all in one transaction. Both confirm functions find the row and pass it through usable,
 * then apply moves the address, marks the row used and mails the old address. Every refusal is
 * thrown as a coded ApiError.
 */
#include "auth/email_change.hpp"

#include "auth/crypto.hpp"
#include "auth/links.hpp"
#include "auth/mails.hpp"
#include "db/time.hpp"
#include "domain/error.hpp"
#include "http/error.hpp"
#include "users/store.hpp"
#include "util/text.hpp"

namespace matwise::auth::email_change {
namespace {

using Clock = std::chrono::system_clock;
constexpr std::string_view kPurpose = "email_change";

// Adds the code hash and the new address to the row links::create made, which holds only the link
// token's hash.
constexpr const char* kSetCode = "UPDATE account_tokens SET code_hash = ?, new_email = ? WHERE id = ?";
constexpr const char* kCountSince =
    "SELECT COUNT(*) AS n FROM account_tokens WHERE user_id = ? AND purpose = 'email_change' AND created_at > ?";
constexpr const char* kColumns = "SELECT id, user_id, token_hash, code_hash, new_email, attempts, expires_at, used_at ";
constexpr const char* kNewest =
    "FROM account_tokens WHERE user_id = ? AND purpose = 'email_change' ORDER BY id DESC LIMIT 1";
constexpr const char* kById = "FROM account_tokens WHERE id = ? AND purpose = 'email_change'";
constexpr const char* kCountAttempt = "UPDATE account_tokens SET attempts = attempts + 1 WHERE id = ?";
constexpr const char* kSpend = "UPDATE account_tokens SET used_at = ? WHERE id = ? AND used_at IS NULL";

[[noreturn]] void fail(int status, const char* code) { throw http::ApiError::coded(status, code); }

void require_self(const http::Caller& caller, std::int64_t user_id) {
  // Only the account's owner changes the address he signs in with.
  if (caller.user_id != user_id) throw domain::forbidden();
}

std::int64_t made_since(db::Connection& c, std::int64_t user_id, Clock::duration ago) {
  // Counts this user's email_change rows created later than now minus `ago`.
  return c.query_one(kCountSince, {user_id, db::format_utc(Clock::now() - ago)})->int64("n");
}

// The request's row when it may still be used, else the code to answer.
db::Row usable(const std::optional<db::Row>& row) {
  // A row without a new address is answered as not found.
  if (!row || row->is_null("new_email")) fail(404, "verification_not_found");
  if (!row->is_null("used_at")) fail(409, "already_used");
  // Timestamps are compared as text, and an expiry equal to now counts as expired.
  if (row->text("expires_at") <= db::now_utc()) fail(410, "expired");
  // The checks run in this order, so a used row reports already_used even when it has also expired
  // or run out of attempts.
  if (row->int64("attempts") >= kMaxAttempts) fail(429, "too_many_attempts");
  return *row;
}

// Gives the account its new address and tells the old one.
void apply(db::Connection& c, const db::Row& row) {
  const auto user = users::find_by_id(c, row.int64("user_id"));
  if (!user) fail(404, "verification_not_found");
  const auto email = row.text("new_email");
  // Another account may have taken the address since the request; the catch below turns a clash
  // from set_email into the same answer.
  if (const auto holder = users::find_by_email(c, email); holder && holder->id != user->id) {
    fail(409, "email_already_in_use");
  }
  try {
    users::set_email(c, user->id, email);
  } catch (const domain::Error&) {
    fail(409, "email_already_in_use");
  }
  // The row is spent only once the new address is set, so a clash leaves the request unspent.
  c.execute(kSpend, {db::now_utc(), row.int64("id")});
  mails::enqueue(c, mails::email_changed(*user, email));
}

}  // namespace

std::string request(db::Database& db, const std::string& web_app_url, const http::Caller& caller,
                    std::int64_t user_id, const std::string& new_email) {
  require_self(caller, user_id);
  // Trimmed but not normalised; this spelling is what gets stored on the row and later set on the
  // account.
  const std::string email(util::trim(new_email));
  if (email.empty()) fail(400, "email_required");
  if (!util::valid_email(email)) fail(400, "invalid_email_format");
  return db.transaction([&](db::Connection& c) {
    const auto user = users::find_by_id(c, user_id);
    if (!user) throw domain::not_found();
    // Both sides are normalised, so an address that differs only in its unnormalised form counts
    // as unchanged.
    if (user->email && users::normalize_email(*user->email) == users::normalize_email(email)) {
      fail(400, "email_unchanged");
    }
    if (users::find_by_email(c, email)) fail(409, "email_already_in_use");
    // The daily cap is checked before the gap, so a user with three requests in 24 hours hears
    // daily_limit_exceeded even within the 15 minutes.
    if (made_since(c, user_id, std::chrono::hours(24)) >= kPerDay) fail(429, "daily_limit_exceeded");
    if (made_since(c, user_id, kBetweenRequests) > 0) fail(429, "rate_limited");
    const auto link = links::create(c, user_id, kPurpose, kValidFor);
    // A 6-digit code has 10^6 values, and kMaxAttempts limits each request to five tries.
    const auto code = random_digits(6);
    c.execute(kSetCode, {token_hash(code), email, link.id});
    mails::enqueue(c, mails::email_change_code(*user, email, link, code, web_app_url));
    // The deadline is read back from the row links::create wrote, so the answer matches what is
    // stored.
    return c.query_one("SELECT expires_at FROM account_tokens WHERE id = ?", {link.id})->text("expires_at");
  });
}

void confirm_by_code(db::Database& db, const http::Caller& caller, std::int64_t user_id, const std::string& code) {
  require_self(caller, user_id);
  // The shape is judged before the transaction, but a malformed code still costs an attempt below,
  // just like a wrong one.
  const bool well_formed = code.size() == 6 && code.find_first_not_of("0123456789") == std::string::npos;
  // A wrong code counts as an attempt, so that count must outlive the refusal.
  const auto matched = db.transaction([&](db::Connection& c) {
    const auto row = usable(c.query_one(std::string(kColumns) + kNewest, {user_id}));
    // The code is compared through its hash in constant time, and a row without a code hash
    // matches nothing.
    if (!well_formed || row.is_null("code_hash") || !constant_time_equal(row.text("code_hash"), token_hash(code))) {
      c.execute(kCountAttempt, {row.int64("id")});
      return false;
    }
    apply(c, row);
    return true;
  });
  if (!matched) fail(400, "invalid_code");
}

void confirm_by_link(db::Database& db, std::int64_t id, const std::string& token) {
  db.transaction([&](db::Connection& c) {
    // The row is found by id alone, not by the caller, so this works signed out and the token is
    // what authorises.
    const auto row = c.query_one(std::string(kColumns) + kById, {id});
    // A mistyped token says no more about the row than a missing one.
    if (!row || !constant_time_equal(row->text("token_hash"), token_hash(token))) fail(404, "verification_not_found");
    // The token is checked before usable, so only the link's holder learns whether the row is
    // used, expired or out of attempts.
    apply(c, usable(row));
  });
}

}  // namespace matwise::auth::email_change
