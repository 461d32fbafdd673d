#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "graduations/store.hpp"
#include "http/error.hpp"
#include "util/dates.hpp"

namespace matwise::graduations {

enum class Access { none, read, write };

// A user's graduations are written by himself, administrators and the
// managers of an academy he belongs to; read besides by every validated
// member of such an academy; invisible to anyone else.
Access access(bool self, bool is_admin, const Ties& ties);

// A graduation as asked for, after the body's own checks.
struct Claim {
  std::string belt_color;
  int stripes = 0;
  util::Day date_awarded;
};

// What the claim is checked against.
struct Facts {
  bool sport_can_graduate = false;
  // The most stripes the belt is worn with in the sport; none when the sport
  // does not know the belt (sports::max_stripes).
  std::optional<int> max_stripes;
  util::Day latest_day;  // latest_day(now)
  std::optional<util::Day> birthday;
};

// Field problems under the wire names (sportId, beltColor, stripes,
// dateAwarded); empty when the claim holds.
http::FieldErrors problems(const Claim& claim, const Facts& facts);

// The latest calendar day anywhere on Earth (UTC+14): a day picked on a
// device ahead of UTC is today there, not in the future.
util::Day latest_day(std::chrono::system_clock::time_point now);

}  // namespace matwise::graduations
