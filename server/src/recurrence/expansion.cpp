/*
 * Expands a recurrence Pattern into session days and start instants. The private each_day walks
 * the days in order and hands each one to a visitor, which stops the walk by returning false.
 * days_until, occurs_on, first_on_or_after and expand are each one such visitor. start_on turns a
 * local day into an instant with the rule's time of day. The by_day helpers convert weekday lists
 * between JSON, JSON text and the comma-separated stored text, always producing Monday-first
 * indices.
 */
#include "recurrence/expansion.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

namespace matwise::recurrence {
namespace {

using namespace std::chrono;

// Index 0 is Monday, matching the Weekdays numbering, so a position in this array is the weekday
// number.
constexpr std::array<std::string_view, 7> kDayCodes = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
// Enough periods for daily sessions over centuries; a bound so that a rule
// whose dates never come back (none such exist today) cannot loop.
constexpr long kMaxPeriods = 1'000'000;

sys_days to_sys(const util::Day& d) {
  return sys_days(year_month_day(year(d.year), month(static_cast<unsigned>(d.month)), day(static_cast<unsigned>(d.day))));
}

util::Day from_sys(sys_days d) {
  const year_month_day ymd{d};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Calls visit(day) for each session day in order until it answers false,
// the until day passes or the count is spent.
template <class Visit>
void each_day(const Pattern& p, Visit visit) {
  // An interval below one, or a count below one, yields no sessions at all.
  if (p.interval < 1 || (p.count && *p.count < 1)) return;
  const auto start = to_sys(p.start.day);
  const auto until = p.until ? std::optional<sys_days>(to_sys(*p.until)) : std::nullopt;
  if (until && *until < start) return;
  // With no count, the int maximum stands in for "no limit". The walk is then bounded only by
  // until, the visitor or kMaxPeriods.
  int remaining = p.count ? std::min(*p.count, kMaxCount) : std::numeric_limits<int>::max();
  // False once nothing more may come.
  const auto emit = [&](sys_days d) {
    // Days before the start are neither sessions nor counted. This matters in the start's own
    // week, where the weekly loop also produces earlier weekdays.
    if (d < start) return true;
    if (until && d > *until) return false;
    if (!visit(from_sys(d))) return false;
    // Each emitted day uses up one session. With count 3, the third emitted day drops remaining to
    // 0 and ends the walk.
    return --remaining > 0;
  };
  const long step = p.interval;
  const year_month_day first{start};
  switch (p.frequency) {
    case Frequency::daily:
      for (long k = 0; k < kMaxPeriods; ++k) {
        if (!emit(start + days(k * step))) return;
      }
      return;
    case Frequency::weekly: {
      // c_encoding counts Sunday as 0, so (c+6)%7 gives Monday 0 through Sunday 6. For a Wednesday
      // start, c is 3 and (3+6)%7 = 2, so monday is two days earlier.
      const auto monday = start - days((weekday(start).c_encoding() + 6) % 7);
      Weekdays on = p.by_day;
      if (on.empty()) on.push_back(static_cast<int>((weekday(start).c_encoding() + 6) % 7));
      for (long k = 0; k < kMaxPeriods; ++k) {
        for (const int d : on) {
          // Week k of the rule begins 7*k*interval days after that Monday. With interval 2 and
          // by_day {0, 3}, week 1 produces monday+14 and monday+17.
          if (!emit(monday + days(7 * k * step + d))) return;
        }
      }
      return;
    }
    case Frequency::monthly:
      for (long k = 0; k < kMaxPeriods; ++k) {
        // Months are added to a year_month, so the day of month never carries over into the next
        // month.
        const auto ym = year_month(first.year(), first.month()) + months(k * step);
        const year_month_day date = ym / first.day();
        if (date.year() > year(9999)) return;
        // A day the month lacks, such as the 31st in a 30-day month, fails ok() and is skipped
        // without counting. Later months still try that same day.
        if (date.ok() && !emit(sys_days(date))) return;
      }
      return;
    case Frequency::yearly:
      for (long k = 0; k < kMaxPeriods; ++k) {
        // A yearly start on 29 February is only ok() in leap years. In other years that date is
        // skipped.
        const year_month_day date{first.year() + years(k * step), first.month(), first.day()};
        if (date.year() > year(9999)) return;
        if (date.ok() && !emit(sys_days(date))) return;
      }
      return;
  }
}

}  // namespace

// Matching ignores case: "Weekly" and "WEEKLY" both give weekly. Any other text gives nothing.
std::optional<Frequency> frequency_from(std::string_view text) {
  std::string lower(text);
  for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == "daily") return Frequency::daily;
  if (lower == "weekly") return Frequency::weekly;
  if (lower == "monthly") return Frequency::monthly;
  if (lower == "yearly") return Frequency::yearly;
  return std::nullopt;
}

std::string_view to_code(Frequency f) {
  switch (f) {
    case Frequency::daily: return "daily";
    case Frequency::weekly: return "weekly";
    case Frequency::monthly: return "monthly";
    case Frequency::yearly: return "yearly";
  }
  // This line is reached only by a value outside the four enumerators.
  return "weekly";
}

std::vector<util::Day> days_until(const Pattern& p, const util::Day& last) {
  std::vector<util::Day> out;
  each_day(p, [&](const util::Day& d) {
    // The walk ends at the first session day after last, so later days are never produced.
    if (last < d) return false;
    out.push_back(d);
    return true;
  });
  return out;
}

bool occurs_on(const Pattern& p, const util::Day& day) {
  bool found = false;
  each_day(p, [&](const util::Day& d) {
    // found holds the result for the latest day seen. The walk stops at the first day on or after
    // the target, so found is true only when that day is the target itself.
    found = d == day;
    return d < day;
  });
  return found;
}

std::optional<util::Day> first_on_or_after(const Pattern& p, const util::Day& day) {
  std::optional<util::Day> found;
  each_day(p, [&](const util::Day& d) {
    if (d < day) return true;
    found = d;
    return false;
  });
  return found;
}

system_clock::time_point start_on(const Pattern& p, const std::string& zone, const util::Day& day) {
  return classes::local_instant(zone, day, p.start.time_of_day);
}

std::vector<system_clock::time_point> expand(const Pattern& p, const std::string& zone, system_clock::time_point from,
                                             system_clock::time_point to) {
  std::vector<system_clock::time_point> out;
  if (to < from) return out;
  each_day(p, [&](const util::Day& d) {
    const auto at = start_on(p, zone, d);
    // The walk stops at the first start after to. Starts before from are walked past but not kept.
    if (at > to) return false;
    if (at >= from) out.push_back(at);
    return true;
  });
  return out;
}

std::optional<Weekdays> read_by_day(const nlohmann::json& value) {
  if (value.is_string()) {
    // Seven quoted codes fit in far less; longer text is not such a list (and is not parsed).
    if (value.get_ref<const std::string&>().size() > 200) return std::nullopt;
    // Parsing does not throw: malformed text comes back as a discarded value and is refused.
    const auto parsed = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
    // Text that decodes to yet another string is refused, so the nested call is entered with an
    // array or an object, never with another string.
    if (parsed.is_discarded() || parsed.is_string()) return std::nullopt;
    return read_by_day(parsed);
  }
  // Arrays longer than 28 items are refused. Within that bound, a day code may appear several
  // times.
  if (!value.is_array() || value.size() > 7 * 4) return std::nullopt;
  std::array<bool, 7> on{};
  for (const auto& item : value) {
    if (!item.is_string()) return std::nullopt;
    std::string code = item.get<std::string>();
    // Codes are matched without regard to case, so "mo" reads as Monday.
    for (auto& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const auto it = std::find(kDayCodes.begin(), kDayCodes.end(), code);
    // A single unknown code makes the whole list unreadable, not just that item.
    if (it == kDayCodes.end()) return std::nullopt;
    on[static_cast<std::size_t>(it - kDayCodes.begin())] = true;
  }
  Weekdays out;
  // The output is in Monday-to-Sunday order whatever the input order was, and each day appears
  // once.
  for (int d = 0; d < 7; ++d) {
    if (on[static_cast<std::size_t>(d)]) out.push_back(d);
  }
  return out;
}

std::string by_day_text(const Weekdays& days) {
  std::string out;
  for (const int d : days) {
    if (d < 0 || d > 6) continue;
    if (!out.empty()) out += ',';
    out += kDayCodes[static_cast<std::size_t>(d)];
  }
  return out;
}

// Splits the text on commas. Empty pieces and unknown codes are dropped, so "MO,,XX,we" gives {0,
// 2}.
Weekdays by_day_from_text(std::string_view text) {
  auto list = nlohmann::json::array();
  std::size_t at = 0;
  while (at < text.size()) {
    const auto comma = std::min(text.find(',', at), text.size());
    list.push_back(std::string(text.substr(at, comma - at)));
    at = comma + 1;
  }
  Weekdays out;
  for (const auto& item : list) {
    // Each piece is read alone, because read_by_day refuses a whole list that holds one bad code.
    // Reading pieces one by one keeps the good codes.
    const auto one = read_by_day(nlohmann::json::array({item}));
    if (one && !one->empty()) out.push_back(one->front());
  }
  // Sorting and removing duplicates gives the same week order that read_by_day produces.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

nlohmann::json by_day_json(const Weekdays& days) {
  auto out = nlohmann::json::array();
  for (const int d : days) {
    if (d >= 0 && d <= 6) out.push_back(std::string(kDayCodes[static_cast<std::size_t>(d)]));
  }
  return out;
}

}  // namespace matwise::recurrence
