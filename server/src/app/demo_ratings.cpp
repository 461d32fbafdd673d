/*
 * Seeds material ratings from the academy's attendance. One query lists each attended or late
 * student enrollment of the last 42 days, joined to each material of its class, in a fixed order.
 * Every later choice comes from mix() over ids, so the same data always gives the same ratings. A
 * first pass picks up to three strugglers and the material each is stuck on. A second pass writes
 * three to five criterion scores for each row it keeps.
 */
#include "app/demo_ratings.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <vector>

#include "academies/store.hpp"
#include "attendance/calendar.hpp"
#include "classes/zone.hpp"
#include "db/time.hpp"
#include "ratings/criteria.hpp"

namespace matwise::app {
namespace {

using namespace std::chrono;

constexpr int kHistoryDays = 42;
constexpr std::size_t kStrugglers = 3;
constexpr const char* kDemoStudentEmail = "student@matwise.example";

// A fixed spread from two numbers, so every start gives the same ratings.
std::uint32_t mix(std::uint64_t a, std::uint64_t b) {
  // Scrambles two 64-bit inputs into 32 bits. Callers read separate bit ranges of one result as
  // separate draws.
  std::uint64_t x = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL);
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 29;
  return static_cast<std::uint32_t>(x);
}

constexpr const char* kComments[] = {
    "Très clair, j'ai pu le placer en sparring dès le soir même.",
    "Bonne technique, mais le détail de la prise de grip m'échappe encore.",
    "J'aimerais la revoir au prochain cours, c'était rapide.",
    "Parfait pour mon jeu de garde, merci !",
    "Les étapes étaient bien décomposées.",
    "Pas évident avec un partenaire plus lourd.",
};

constexpr const char* kStrugglingComments[] = {
    "Je n'ai pas compris l'enchaînement, je suis perdu dès la deuxième étape.",
    "Trop difficile pour moi pour l'instant, je n'arrive pas à le placer.",
    "Je bloque sur le placement des hanches.",
};

struct Attended {
  std::int64_t class_id = 0;
  std::int64_t user_id = 0;
  std::int64_t material_id = 0;
  std::string start;
  int duration_min = 60;
};

int clamp_score(int s) { return std::clamp(s, ratings::kMinScore, ratings::kMaxScore); }

}  // namespace

void seed_demo_ratings(db::Database& db, const std::string& join_code) {
  const auto added = db.transaction([&](db::Connection& c) {
    const auto academy = academies::find_by_join_code(c, join_code);
    if (!academy) return 0;
    // With no materials there is nothing to rate, and existing ratings mean the seed has already
    // run.
    if (!c.query_one("SELECT 1 AS x FROM class_materials WHERE academy_id = ?", {academy->id})) return 0;
    if (c.query_one("SELECT 1 AS x FROM material_ratings WHERE academy_id = ?", {academy->id})) return 0;

    const auto& zone = academy->time_zone;
    const auto now = system_clock::now();
    const auto today = classes::local_time(zone, now).day;
    // The window starts at local midnight 42 days ago and ends now; since_yesterday is local
    // midnight at the start of yesterday.
    const auto from = db::format_utc(classes::local_day_start(zone, attendance::add_days(today, -kHistoryDays)));
    const auto since_yesterday = db::format_utc(classes::local_day_start(zone, attendance::add_days(today, -1)));
    std::int64_t demo_student = 0;
    if (const auto r = c.query_one("SELECT id FROM users WHERE email = ?", {std::string(kDemoStudentEmail)})) {
      demo_student = r->int64("id");
    }

    std::vector<Attended> rows;
    for (const auto& r : c.query(
             "SELECT e.class_id, e.user_id, cm.material_id, e.starts_at, e.duration_min"
             " FROM class_enrollments e JOIN classes k ON k.id = e.class_id"
             " JOIN class_materials cm ON cm.class_id = e.class_id"
             " JOIN academy_memberships am ON am.academy_id = e.academy_id AND am.user_id = e.user_id"
             " WHERE e.academy_id = ? AND e.starts_at >= ? AND e.starts_at < ?"
             " AND e.attendance_status IN ('attended', 'late') AND k.status <> 'canceled' AND am.role = 'student'"
             " ORDER BY e.starts_at, e.class_id, e.user_id, cm.position, cm.material_id",
             {academy->id, from, db::format_utc(now)})) {
      rows.push_back({r.int64("class_id"), r.int64("user_id"), r.int64("material_id"), r.text("starts_at"),
                      static_cast<int>(r.int64("duration_min"))});
    }

    // A few students, each stuck on the first material he met.
    std::vector<std::int64_t> raters;
    for (const auto& a : rows) {
      if (a.user_id != demo_student && std::find(raters.begin(), raters.end(), a.user_id) == raters.end()) {
        raters.push_back(a.user_id);
      }
    }
    // Ordering by mix(user, 13) gives a fixed but scattered choice of strugglers. The demo student
    // was excluded above, so he is never one of them.
    std::sort(raters.begin(), raters.end(), [](std::int64_t a, std::int64_t b) {
      return mix(static_cast<std::uint64_t>(a), 13) < mix(static_cast<std::uint64_t>(b), 13);
    });
    const std::set<std::int64_t> strugglers(raters.begin(),
                                            raters.begin() + static_cast<std::ptrdiff_t>(
                                                                 std::min(kStrugglers, raters.size())));
    std::map<std::int64_t, std::int64_t> stuck_on;  // user -> material
    for (const auto& a : rows) {
      // Because rows are in start order, each struggler is stuck on the first-positioned material
      // of his earliest class in the window.
      if (strugglers.contains(a.user_id) && !stuck_on.contains(a.user_id)) stuck_on[a.user_id] = a.material_id;
    }

    int n = 0;
    for (const auto& a : rows) {
      // The demo student's classes from yesterday onward stay unrated.
      if (a.user_id == demo_student && a.start >= since_yesterday) continue;
      const auto roll = mix(static_cast<std::uint64_t>(a.class_id * 1000003 + a.material_id),
                            static_cast<std::uint64_t>(a.user_id));
      const auto it = stuck_on.find(a.user_id);
      const bool struggling = it != stuck_on.end() && it->second == a.material_id;
      // Most students rate most materials; strugglers always say so.
      if (!struggling && roll % 100 < 15) continue;
      // Each student's usual level of satisfaction: 3 to 5.
      const int base = 3 + static_cast<int>(mix(static_cast<std::uint64_t>(a.user_id), 29) % 3);
      // Bits 8 and up of roll give 3 to 5 criteria. Bits 12 and up decide whether there is a
      // comment: one time in two for strugglers and one in six for others. Bits 16 and up pick
      // which comment.
      const std::size_t criteria = 3 + (roll >> 8) % 3;
      std::optional<std::string> comment;
      if (struggling && (roll >> 12) % 2 == 0) {
        comment = kStrugglingComments[(roll >> 16) % std::size(kStrugglingComments)];
      } else if (!struggling && (roll >> 12) % 6 == 0) {
        comment = kComments[(roll >> 16) % std::size(kComments)];
      }
      // Rated on the evening of the class.
      const auto start = db::parse_utc(a.start);
      if (!start) continue;
      // A class at 18:00 UTC lasting 90 minutes is rated at 21:30 UTC, or now if that time is
      // still ahead.
      const auto at = db::format_utc(std::min(now, *start + minutes(a.duration_min) + hours(2)));
      // Relevance and understanding first: the fighter profile reads them.
      for (std::size_t i = 0; i < criteria; ++i) {
        // The first two types are swapped, so three criteria use entries 1, 0 and 2.
        const auto type = ratings::kRatingTypes[i == 0 ? 1 : i == 1 ? 0 : i];
        // For others, wobble 0 gives base−1, 1 or 2 give base, and 3 gives base+1, clamped to the
        // rating range. For example, base 5 with wobble 3 asks for 6 before clamping. For a
        // struggler, 0–1 give 1 and 2–3 give 2.
        const auto wobble = static_cast<int>(mix(roll, i) % 4);  // 0..3
        // Strugglers give ones and twos; the others spread around their level.
        const int score = struggling ? 1 + (wobble >= 2 ? 1 : 0)
                                     : clamp_score(base - 1 + (wobble == 0 ? 0 : 1) + (wobble == 3 ? 1 : 0));
        // A row that already exists for the same class, material, user and type is left as is.
        c.execute(
            "INSERT INTO material_ratings (academy_id, class_id, material_id, user_id, rating_type, score, comment,"
            " created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (class_id, material_id, user_id, rating_type) DO NOTHING",
            {academy->id, a.class_id, a.material_id, a.user_id, std::string(type), score, comment, at, at});
        ++n;
      }
    }
    return n;
  });
  if (added) spdlog::info("demo academy: {} material ratings", added);
}

}  // namespace matwise::app
