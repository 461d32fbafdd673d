/*
 * Builds a jiu-jitsu promotion history, inside one transaction, for each belt-wearing member of
 * one academy who has none yet. For each member, path_to lists the belts leading to the current
 * one. promotion_days then dates them from a hash of the member's name, so reruns give the same
 * dates. The loop inserts one row per belt and per stripe, each credited to an owner or professor
 * other than the member. Members whose belt is on neither ladder, or who are too young for the
 * path to fit before today, are skipped.
 */
#include "app/demo_graduations.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graduations/store.hpp"
#include "users/store.hpp"
#include "util/dates.hpp"

namespace matwise::app {
namespace {

using Days = std::chrono::sys_days;

// One rung of a ladder. code is the belt_color value it matches. min_age is the earliest age a
// promotion to it may be dated at. max_stripes caps the stripes drawn while it is worn, and is 0
// for plain black and above.
struct Step {
  std::string_view code;
  int min_age;        // the youngest one wears it at
  int max_stripes;
};

// The adult ladder, black belt degrees included (three years apiece).
constexpr std::array<Step, 15> kAdult = {{{"White", 4, 4},
                                          {"Blue", 16, 4},
                                          {"Purple", 16, 4},
                                          {"Brown", 18, 4},
                                          {"Black", 19, 0},
                                          {"Black1", 22, 0},
                                          {"Black2", 25, 0},
                                          {"Black3", 28, 0},
                                          {"Black4", 31, 0},
                                          {"Black5", 36, 0},
                                          {"Black6", 41, 0},
                                          {"Coral7", 50, 0},
                                          {"Coral8", 57, 0},
                                          {"Red9", 67, 0},
                                          {"Red10", 77, 0}}};

// Children's belts; a child climbs the plain colours and takes a white- or
// black-marked one only as his current belt.
constexpr std::array<Step, 13> kChildren = {{{"White", 4, 4},
                                             {"GrayWhite", 4, 4},
                                             {"Gray", 4, 4},
                                             {"GrayBlack", 4, 4},
                                             {"YellowWhite", 7, 4},
                                             {"Yellow", 7, 4},
                                             {"YellowBlack", 7, 4},
                                             {"OrangeWhite", 10, 4},
                                             {"Orange", 10, 4},
                                             {"OrangeBlack", 10, 4},
                                             {"GreenWhite", 13, 4},
                                             {"Green", 13, 4},
                                             {"GreenBlack", 13, 4}}};

// The belts worn on the way to `belt`, white first; empty for a belt that is
// no jiu-jitsu belt.
std::vector<Step> path_to(std::string_view belt) {
  // The adult ladder is taken as a prefix up to the match, so "Purple" gives White, Blue, Purple.
  // Because White comes first here, a child's white belt also resolves to this one-step path.
  std::vector<Step> out;
  for (const auto& s : kAdult) {
    out.push_back(s);
    if (s.code == belt) return out;
  }
  // Nothing matched in the adult ladder, so all the rungs pushed above are dropped before trying
  // the children's ladder.
  out.clear();
  for (const auto& s : kChildren) {
    const bool plain = s.code == "White" || s.code == "Gray" || s.code == "Yellow" || s.code == "Orange" ||
                       s.code == "Green";
    // A child's path keeps the plain colours passed so far and ends at the target. "OrangeBlack"
    // gives White, Gray, Yellow, Orange, OrangeBlack, while "Orange" stops at Orange without
    // repeating it.
    if (s.code == belt) {
      out.push_back(s);
      return out;
    }
    if (plain) out.push_back(s);
  }
  // Neither ladder has the belt, so the caller skips the member.
  return {};
}

// FNV-1a then a final mix: the same person and step always draw the same.
std::uint64_t draw(std::string_view who, std::uint64_t step) {
  // Hashes the name's bytes first, then folds the step in, so one name yields a separate value for
  // each step callers use. Those steps are 0 for the current belt, i+1 for the gaps, and 100 or
  // more for awarders.
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : who) h = (h ^ c) * 1099511628211ull;
  h ^= step + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

// A number of days in [low, high] drawn for this person and step.
int days_between(std::string_view who, std::uint64_t step, int low, int high) {
  // Reduces the draw modulo the width of the range, so high must be at least low; 60 and 540 map
  // it onto one of 481 values.
  return low + static_cast<int>(draw(who, step) % static_cast<std::uint64_t>(high - low + 1));
}

Days to_days(const util::Day& d) {
  return Days(std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
              std::chrono::day{static_cast<unsigned>(d.day)});
}

std::string iso(Days d) {
  const std::chrono::year_month_day ymd(d);
  return util::Day{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day()))}
      .iso();
}

// Adding years to a 29 February birthday gives an invalid date in a common year; it is moved to
// that February's last day.
Days birthday_plus(Days birthday, int years) {
  const std::chrono::year_month_day ymd(birthday);
  auto later = ymd + std::chrono::years(years);
  if (!later.ok()) later = later.year() / later.month() / std::chrono::last;  // 29 February
  return Days(later);
}

struct Member {
  std::int64_t id;
  std::string name;
  std::string belt;
  std::optional<util::Day> birthday;
};

struct Awarder {
  std::int64_t id;
  std::string name;
};

// The days each belt of the path was awarded, white first: drawn backwards
// from a recent promotion, then pushed forward where a belt would come before
// the age it is worn at. A path that cannot fit before today is spread evenly
// over the years available; nothing when there are none.
std::optional<std::vector<Days>> promotion_days(const Member& m, const std::vector<Step>& path, Days today) {
  const int n = static_cast<int>(path.size());
  std::vector<Days> days(n);
  // The current belt was awarded between 60 and 540 days ago, drawn with step 0.
  days[n - 1] = today - std::chrono::days(days_between(m.name, 0, 60, 540));
  for (int i = n - 2; i >= 0; --i) {
    // A gap leading to a black belt degree (Black1 onwards, not plain Black) lasts three years
    // plus up to 120 days. Any other gap lasts 548 to 1095 days. The draw uses the later belt's
    // index as its step.
    const bool degree = path[i + 1].code.starts_with("Black") && path[i + 1].code != "Black";
    const auto gap = degree ? days_between(m.name, i + 1, 3 * 365, 3 * 365 + 120)
                            : days_between(m.name, i + 1, 548, 3 * 365);
    days[i] = days[i + 1] - std::chrono::days(gap);
  }
  // Without a birthday there is no age to respect, so the backward draw stands however far back it
  // reaches.
  if (!m.birthday) return days;
  const auto born = to_days(*m.birthday);
  // Walks forward, pushing each date to no earlier than the age the belt is worn at, and at least
  // 548 days after the previous belt. Pushing only moves dates later, so the last one may end up
  // close to or after today.
  for (int i = 0; i < n; ++i) {
    auto earliest = birthday_plus(born, path[i].min_age);
    if (i > 0) earliest = std::max(earliest, days[i - 1] + std::chrono::days(548));
    if (days[i] < earliest) days[i] = earliest;
  }
  // The result is kept as long as the current belt still dates from 30 days ago or earlier.
  if (days[n - 1] <= today - std::chrono::days(30)) return days;
  const auto first = birthday_plus(born, path[0].min_age);
  const auto last = today - std::chrono::days(30);
  // The age for the first belt must come before that limit; a member too young for it gets no
  // history.
  if (first >= last) return std::nullopt;
  const auto span = (last - first).count();
  // Spreads the belts evenly from the first belt's age to 30 days ago. Three belts over 1000 days
  // fall at offsets 0, 500 and 1000, and a single belt sits on the first date.
  for (int i = 0; i < n; ++i) days[i] = first + std::chrono::days(n == 1 ? 0 : span * i / (n - 1));
  return days;
}

// Today is a whole day in UTC, not in the academy's time zone.
Days today_utc() { return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()); }

// Matches the owner through the lowercased e-mail column and ignores deleted academies.
constexpr const char* kAcademy = R"(
  SELECT a.id FROM academies a JOIN users u ON u.id = a.owner_id
  WHERE u.email_lower = ? AND a.name = ? AND a.deleted_at IS NULL)";

// Lists the owner first, then professors by id; only validated memberships of users who are not
// deleted count.
constexpr const char* kAwarders = R"(
  SELECT u.id, u.first_name, u.last_name FROM academy_memberships m JOIN users u ON u.id = m.user_id
  WHERE m.academy_id = ? AND m.status = 'validated' AND m.role IN ('owner', 'professor') AND u.deleted_at IS NULL
  ORDER BY CASE m.role WHEN 'owner' THEN 0 ELSE 1 END, u.id)";

// Members wearing a belt who have no jiu-jitsu history yet.
constexpr const char* kMembers = R"(
  SELECT u.id, u.first_name, u.last_name, u.belt_color, u.birthday
  FROM academy_memberships m JOIN users u ON u.id = m.user_id
  WHERE m.academy_id = ? AND u.deleted_at IS NULL AND u.belt_color IS NOT NULL AND u.belt_color <> ''
    AND NOT EXISTS (SELECT 1 FROM graduations g WHERE g.user_id = u.id AND g.sport_id = ?)
  ORDER BY u.id)";

}  // namespace

void seed_demo_graduations(db::Database& db, std::string_view owner_email, std::string_view academy_name) {
  const auto added = db.transaction([&](db::Connection& c) {
    // The e-mail is normalized so that it can be compared with email_lower.
    const auto academy = c.query_one(kAcademy, {users::normalize_email(owner_email), std::string(academy_name)});
    const auto sport = c.query_one("SELECT id FROM sports WHERE slug = 'jjb'");
    // Without the academy or the jjb sport, nothing is seeded and 0 is returned.
    if (!academy || !sport) return 0;
    const auto academy_id = academy->int64("id");
    const auto sport_id = sport->int64("id");
    std::vector<Awarder> awarders;
    for (const auto& r : c.query(kAwarders, {academy_id})) {
      awarders.push_back({r.int64("id"), r.text("first_name") + " " + r.text("last_name")});
    }
    const auto today = today_utc();
    int count = 0;
    for (const auto& r : c.query(kMembers, {academy_id, sport_id})) {
      Member m{r.int64("id"), r.text("first_name") + " " + r.text("last_name"), r.text("belt_color"), std::nullopt};
      if (auto b = r.opt_text("birthday")) m.birthday = util::parse_day(*b);
      const auto path = path_to(m.belt);
      if (path.empty()) continue;
      const auto days = promotion_days(m, path, today);
      // Members whose path cannot fit before today keep no history and are not counted.
      if (!days) continue;
      // Nobody awards his own belt.
      std::vector<const Awarder*> others;
      for (const auto& a : awarders) {
        // A member who is himself owner or professor is left out of his own list of awarders.
        if (a.id != m.id) others.push_back(&a);
      }
      // Picks an awarder from the hash with step 100 plus the given key, so the same row always
      // gets the same name. With nobody else available, the row has no awarder.
      const auto awarded_by = [&](std::uint64_t step) -> std::optional<std::string> {
        if (others.empty()) return std::nullopt;
        return others[draw(m.name, 100 + step) % others.size()]->name;
      };
      for (std::size_t i = 0; i < path.size(); ++i) {
        graduations::Fields f;
        f.sport_id = sport_id;
        f.belt_color = std::string(path[i].code);
        f.date_awarded = iso((*days)[i]);
        f.awarded_by = awarded_by(i);
        // One row per belt is dated the day it was awarded. The stripe rows below reuse the same
        // fields, changing only stripes, date and awarder.
        graduations::insert(c, m.id, f);
        // Stripes while the belt was worn, evenly spaced, at most one every five months.
        const auto until = i + 1 < path.size() ? (*days)[i + 1] : today;
        const auto worn = (until - (*days)[i]).count();
        // Gives one stripe per full 150 days worn, capped by the belt's limit. For example, 700
        // days gives min(4, 4) = 4 stripes, placed at worn * s / 5, i.e. on days 140, 280, 420 and
        // 560.
        const int stripes = std::min<int>(path[i].max_stripes, static_cast<int>(worn / 150));
        for (int s = 1; s <= stripes; ++s) {
          f.stripes = s;
          f.date_awarded = iso((*days)[i] + std::chrono::days(worn * s / (stripes + 1)));
          // Stripe awarders are keyed i * 10 + s, so the awarder can change from one stripe to the
          // next.
          f.awarded_by = awarded_by(i * 10 + s);
          graduations::insert(c, m.id, f);
        }
      }
      // Called once per member, after all of his rows are inserted.
      graduations::refresh_belt(c, m.id);
      ++count;
    }
    // The number of members given a history; the caller logs it only when it is above zero.
    return count;
  });
  if (added > 0) spdlog::info("demo graduations: {} members given a belt history", added);
}

}  // namespace matwise::app
