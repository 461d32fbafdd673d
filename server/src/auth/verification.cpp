/*
 * Runs e-mail verification on top of the links module under the verify_email purpose: it creates
 * 48-hour links, caps how many go out in a day, and turns a link check into an outcome. verify
 * spends a valid link and only then marks the account verified.
 */
#include "auth/verification.hpp"

#include <chrono>

#include "db/time.hpp"

namespace matwise::auth::verification {
namespace {

constexpr const char* kMarkVerified = "UPDATE users SET email_status = 'verified', updated_at = ? WHERE id = ?";

}  // namespace

Link create(db::Connection& c, std::int64_t user_id) {
  return links::create(c, user_id, links::kVerifyEmail, std::chrono::hours(kValidHours));
}

bool may_send(db::Connection& c, std::int64_t user_id) {
  // With kMailsPerDay at 4, a fourth link may be made when three were made today, and a fifth is
  // refused.
  return links::made_today(c, user_id, links::kVerifyEmail) < kMailsPerDay;
}

Outcome verify(db::Connection& c, std::int64_t token_id, const std::string& token) {
  const auto check = links::check_by_id(c, token_id, links::kVerifyEmail, token);
  switch (check.outcome) {
    case links::Outcome::not_found:
      return Outcome::not_found;
    case links::Outcome::invalid_token:
      return Outcome::invalid_token;
    case links::Outcome::already_used:
      return Outcome::already_used;
    case links::Outcome::expired:
      return Outcome::expired;
    case links::Outcome::valid:
      break;
  }
  // The link can still be spent by a parallel request after the check, so a failed spend is
  // reported as already used.
  if (!links::spend(c, check.id)) return Outcome::already_used;
  c.execute(kMarkVerified, {db::now_utc(), check.user_id});
  return Outcome::verified;
}

}  // namespace matwise::auth::verification
