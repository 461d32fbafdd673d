/*
 * Manages single-use tokens stored hashed in account_tokens, one purpose per flow. create voids
 * the user's unspent tokens of that purpose and inserts a fresh one, answering the plain token to
 * its caller. check_by_id and check_by_token look a row up and hand it to judge, which sorts it
 * into an Outcome. spend marks a row used at most once.
 */
#include "auth/links.hpp"

#include "auth/crypto.hpp"
#include "db/time.hpp"

namespace matwise::auth::links {
namespace {

using Clock = std::chrono::system_clock;

// Voiding moves expires_at to now instead of deleting the row, so voided rows still count in
// made_today and in any count by created_at.
constexpr const char* kVoidUnspent =
    "UPDATE account_tokens SET expires_at = ? WHERE user_id = ? AND purpose = ? AND used_at IS NULL "
    "AND expires_at > ?";
constexpr const char* kInsert =
    "INSERT INTO account_tokens (user_id, purpose, token_hash, expires_at, created_at) VALUES (?, ?, ?, ?, ?) "
    "RETURNING id";
constexpr const char* kCountSince =
    "SELECT COUNT(*) AS n FROM account_tokens WHERE user_id = ? AND purpose = ? AND created_at > ?";
constexpr const char* kFindById =
    "SELECT id, user_id, token_hash, expires_at, used_at FROM account_tokens WHERE id = ? AND purpose = ?";
constexpr const char* kFindByHash =
    "SELECT id, user_id, token_hash, expires_at, used_at FROM account_tokens WHERE token_hash = ? AND purpose = ?";
constexpr const char* kSpend = "UPDATE account_tokens SET used_at = ? WHERE id = ? AND used_at IS NULL";

Check judge(const std::optional<db::Row>& row, std::string_view token) {
  // Without a row, the answer is a default-constructed Check.
  if (!row) return {};
  Check out{Outcome::valid, row->int64("id"), row->int64("user_id")};
  // A wrong token is reported before used or expired, so only the token's holder learns those
  // states.
  if (!constant_time_equal(row->text("token_hash"), token_hash(token))) {
    out.outcome = Outcome::invalid_token;
  } else if (!row->is_null("used_at")) {
    out.outcome = Outcome::already_used;
  } else if (row->text("expires_at") <= db::now_utc()) {
    out.outcome = Outcome::expired;
  }
  return out;
}

}  // namespace

Link create(db::Connection& c, std::int64_t user_id, std::string_view purpose, std::chrono::seconds valid_for) {
  const auto now = db::now_utc();
  // `now` is both the new expiry and the cut-off, so only tokens that are still live are touched.
  c.execute(kVoidUnspent, {now, user_id, std::string(purpose), now});
  auto token = random_token();
  // Expiry is the system clock plus valid_for; a 15-minute link expires fifteen minutes after it
  // is made.
  const auto expires = db::format_utc(Clock::now() + valid_for);
  const auto id =
      c.query_one(kInsert, {user_id, std::string(purpose), token_hash(token), expires, now})->int64("id");
  // The plain token is answered only here; the row keeps only its SHA-256 hash.
  return {id, std::move(token)};
}

std::int64_t made_today(db::Connection& c, std::int64_t user_id, std::string_view purpose) {
  const auto since = db::format_utc(Clock::now() - std::chrono::hours(24));
  return c.query_one(kCountSince, {user_id, std::string(purpose), since})->int64("n");
}

Check check_by_id(db::Connection& c, std::int64_t id, std::string_view purpose, std::string_view token) {
  return judge(c.query_one(kFindById, {id, std::string(purpose)}), token);
}

Check check_by_token(db::Connection& c, std::string_view purpose, std::string_view token) {
  // The row is found by the token's hash, so when one exists judge's token comparison passes and
  // only used or expired remain to report.
  auto check = judge(c.query_one(kFindByHash, {token_hash(token), std::string(purpose)}), token);
  // Without an id to name the row, an unknown token is simply invalid.
  if (check.outcome == Outcome::not_found) check.outcome = Outcome::invalid_token;
  return check;
}

// True only when this call set used_at; spending an already spent row changes nothing and answers
// false.
bool spend(db::Connection& c, std::int64_t id) { return c.execute(kSpend, {db::now_utc(), id}) == 1; }

}  // namespace matwise::auth::links
