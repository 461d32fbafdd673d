/*
 * Stores each user's TOTP secret, encrypted under the caller's key, in mfa_settings, where a null
 * enabled_at means the set-up is pending. Backup codes are kept as keyed hashes and sign-in
 * challenges as token hashes. begin_setup writes a pending secret and fresh codes, confirm_setup
 * enables it on a good code, and check_code then accepts a TOTP code or spends a backup code. Each
 * code is spent with a conditional UPDATE, and a change count of 1 means this request won the
 * race.
 */
#include "auth/mfa.hpp"

#include <chrono>
#include <stdexcept>

#include "auth/crypto.hpp"
#include "auth/sessions.hpp"
#include "auth/totp.hpp"
#include "db/time.hpp"

namespace matwise::auth::mfa {
namespace {

constexpr std::size_t kSecretBytes = 20;  // 160 bits, as RFC 4226 recommends

constexpr const char* kSelectSettings = "SELECT secret_enc, enabled_at, last_step FROM mfa_settings WHERE user_id = ?";

// The guard on last_step accepts each step once, even for two racing requests.
constexpr const char* kAcceptStepAndEnable =
    "UPDATE mfa_settings SET last_step = ?, enabled_at = ?, updated_at = ? WHERE user_id = ? AND last_step < ?";
// Uses the same step guard as above but leaves enabled_at alone, for codes checked after set-up.
constexpr const char* kAcceptStep =
    "UPDATE mfa_settings SET last_step = ?, updated_at = ? WHERE user_id = ? AND last_step < ?";

constexpr const char* kFindBackupCode =
    "SELECT id FROM mfa_backup_codes WHERE user_id = ? AND code_hash = ? AND used_at IS NULL";
// The used_at IS NULL guard makes a second concurrent spend change no row.
constexpr const char* kSpendBackupCode = "UPDATE mfa_backup_codes SET used_at = ? WHERE id = ? AND used_at IS NULL";

// On a repeated set-up the row is reset in place: a new secret, enabled_at cleared and last_step
// 0, so state reads pending until confirm_setup.
constexpr const char* kUpsertPendingSettings = R"(
  INSERT INTO mfa_settings (user_id, secret_enc, enabled_at, last_step, created_at, updated_at)
  VALUES (?, ?, NULL, 0, ?, ?)
  ON CONFLICT (user_id) DO UPDATE SET secret_enc = excluded.secret_enc, enabled_at = NULL, last_step = 0,
                                      updated_at = excluded.updated_at)";
constexpr const char* kEnable = "UPDATE mfa_settings SET enabled_at = ? WHERE user_id = ?";

constexpr const char* kDeleteBackupCodes = "DELETE FROM mfa_backup_codes WHERE user_id = ?";
constexpr const char* kInsertBackupCode = "INSERT INTO mfa_backup_codes (user_id, code_hash) VALUES (?, ?)";
constexpr const char* kDeleteSettings = "DELETE FROM mfa_settings WHERE user_id = ?";
constexpr const char* kDeleteChallenges = "DELETE FROM mfa_challenges WHERE user_id = ?";

constexpr const char* kInsertChallenge = "INSERT INTO mfa_challenges (user_id, token_hash, expires_at) VALUES (?, ?, ?)";
constexpr const char* kChallengeUser =
    "SELECT user_id FROM mfa_challenges WHERE token_hash = ? AND used_at IS NULL AND expires_at > ?";
constexpr const char* kConsumeChallenge =
    "UPDATE mfa_challenges SET used_at = ? WHERE token_hash = ? AND used_at IS NULL";

std::string new_secret() {
  std::string raw = random_token();  // 32 random bytes, base64url
  auto bytes = base64url_decode(raw);
  return bytes->substr(0, kSecretBytes);
}

std::optional<std::string> secret_of(const db::Row& row, std::string_view key) {
  return decrypt(key, row.text("secret_enc"));
}

// Accepts a TOTP code at most once (see kAcceptStep).
bool accept_totp(db::Connection& c, std::int64_t user_id, const db::Row& row, std::string_view code,
                 std::string_view key, bool enable) {
  const auto secret = secret_of(row, key);
  // A secret that does not decrypt throws instead of returning false, so a key mismatch shows up
  // as a server error rather than as a wrong code.
  if (!secret) throw std::runtime_error("second-factor secret does not decrypt: wrong MATWISE_MFA_KEY?");
  // The UPDATE's last_step < step guard checks the row again at write time, so two requests that
  // matched the same step cannot both succeed.
  const auto step = totp::match(*secret, code, unix_now(), row.int64("last_step"));
  if (!step) return false;
  const auto now = db::now_utc();
  if (enable) {
    return c.execute(kAcceptStepAndEnable, {*step, now, now, user_id, *step}) == 1;
  }
  return c.execute(kAcceptStep, {*step, now, user_id, *step}) == 1;
}

bool spend_backup_code(db::Connection& c, std::int64_t user_id, std::string_view code, std::string_view key) {
  auto row = c.query_one(kFindBackupCode, {user_id, keyed_hash(key, code)});
  if (!row) return false;
  // The find and the spend are separate statements, so the spend's own guard settles a race: only
  // one of two requests with the same code gets true.
  return c.execute(kSpendBackupCode, {db::now_utc(), row->int64("id")}) == 1;
}

std::optional<db::Row> settings_row(db::Connection& c, std::int64_t user_id) {
  return c.query_one(kSelectSettings, {user_id});
}

}  // namespace

State state(db::Connection& c, std::int64_t user_id) {
  auto row = settings_row(c, user_id);
  if (!row) return State::none;
  return row->is_null("enabled_at") ? State::pending : State::enabled;
}

Setup begin_setup(db::Connection& c, std::int64_t user_id, std::string_view key) {
  const auto secret = new_secret();
  const auto now = db::now_utc();
  c.execute(kUpsertPendingSettings, {user_id, encrypt(key, secret), now, now});
  // Earlier backup codes are deleted first, so only the kBackupCodeCount codes issued here remain.
  // Their plain text exists only in the returned Setup.
  c.execute(kDeleteBackupCodes, {user_id});
  Setup out{totp::base32_encode(secret), {}};
  for (int i = 0; i < kBackupCodeCount; ++i) {
    auto code = random_digits(kBackupCodeDigits);
    c.execute(kInsertBackupCode, {user_id, keyed_hash(key, code)});
    out.backup_codes.push_back(std::move(code));
  }
  return out;
}

bool confirm_setup(db::Connection& c, std::int64_t user_id, std::string_view code, std::string_view key) {
  auto row = settings_row(c, user_id);
  // Only a pending set-up can be confirmed; when there is no row, or the factor is already
  // enabled, the answer is false.
  if (!row || !row->is_null("enabled_at")) return false;
  return accept_totp(c, user_id, *row, code, key, /*enable=*/true);
}

bool check_code(db::Connection& c, std::int64_t user_id, std::string_view code, std::string_view key) {
  auto row = settings_row(c, user_id);
  if (!row || row->is_null("enabled_at")) return false;
  // The code's length picks TOTP first, then backup code. Any other length is refused without
  // touching the database.
  if (code.size() == static_cast<std::size_t>(totp::kDigits)) {
    return accept_totp(c, user_id, *row, code, key, /*enable=*/false);
  }
  if (code.size() == static_cast<std::size_t>(kBackupCodeDigits)) return spend_backup_code(c, user_id, code, key);
  return false;
}

void remove(db::Connection& c, std::int64_t user_id) {
  // Also deletes open challenges, so challenge_user finds none of them afterwards.
  c.execute(kDeleteBackupCodes, {user_id});
  c.execute(kDeleteSettings, {user_id});
  c.execute(kDeleteChallenges, {user_id});
}

std::string create_challenge(db::Connection& c, std::int64_t user_id) {
  auto token = random_token();
  // Only the token's hash is stored; the plain token goes back to the caller.
  const auto expires = db::format_utc(std::chrono::system_clock::now() + std::chrono::seconds(kChallengeSeconds));
  c.execute(kInsertChallenge, {user_id, token_hash(token), expires});
  return token;
}

std::optional<std::int64_t> challenge_user(db::Connection& c, std::string_view token) {
  auto row = c.query_one(kChallengeUser, {token_hash(token), db::now_utc()});
  if (!row) return std::nullopt;
  return row->int64("user_id");
}

bool consume_challenge(db::Connection& c, std::string_view token) {
  return c.execute(kConsumeChallenge, {db::now_utc(), token_hash(token)}) == 1;
}

std::string enable_with_new_secret(db::Connection& c, std::int64_t user_id, std::string_view key) {
  auto setup = begin_setup(c, user_id, key);
  // Enables the factor at once without confirm_setup. The backup codes that begin_setup stored are
  // not returned.
  c.execute(kEnable, {db::now_utc(), user_id});
  return setup.secret_base32;
}

}  // namespace matwise::auth::mfa
