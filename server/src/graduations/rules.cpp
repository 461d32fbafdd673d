/*
 * Pure graduation rules with no database: who may read or write a member's graduations, which
 * problems a claimed belt has against the sport and the member, and the latest day a graduation
 * may carry.
 */
#include "graduations/rules.hpp"

#include "db/time.hpp"

namespace matwise::graduations {

Access access(bool self, bool is_admin, const Ties& ties) {
  // Write includes read; sharing an academy without managing the member gives read only.
  if (self || is_admin || ties.manages_member) return Access::write;
  if (ties.shares_academy) return Access::read;
  return Access::none;
}

http::FieldErrors problems(const Claim& claim, const Facts& facts) {
  http::FieldErrors out;
  // The sport checks stop at the first failure, in this order: no belts, unknown belt, too many
  // stripes. The date checks are separate and can add a problem on a second field.
  if (!facts.sport_can_graduate) {
    out["sportId"].push_back({"validation.sport_no_belts", {}});
  } else if (!facts.max_stripes) {
    out["beltColor"].push_back({"validation.belt_unknown", {}});
  } else if (claim.stripes > *facts.max_stripes) {
    out["stripes"].push_back({"validation.stripes_max", {{"max", std::to_string(*facts.max_stripes)}}});
  }
  if (claim.date_awarded > facts.latest_day) {
    out["dateAwarded"].push_back({"validation.date_future", {}});
  } else if (facts.birthday && claim.date_awarded < *facts.birthday) {
    out["dateAwarded"].push_back({"validation.date_before_birthday", {}});
  }
  return out;
}

util::Day latest_day(std::chrono::system_clock::time_point now) {
  // Formats the instant 14 hours ahead in UTC and keeps its first ten characters, the day part; at
  // 11:00 UTC this already gives the next UTC day.
  return *util::parse_day(db::format_utc(now + std::chrono::hours(14)).substr(0, 10));
}

}  // namespace matwise::graduations
