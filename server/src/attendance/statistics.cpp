/*
 * Works out a member's attendance figures, weekly and monthly series and the academy ranking on
 * the academy's local calendar. Each public function runs one read transaction that first checks
 * the caller. It then builds a Clock from the academy's zone and a single reading of the current
 * instant, and uses it to turn local days into UTC bound strings. Periods become a Window whose
 * lower end is the period's first local midnight. Series become a list of bucket bounds, and
 * fill() lays the store's counts onto ISO-week or month points, leaving zero wherever the store
 * found nothing.
 */
#include "attendance/statistics.hpp"

#include <algorithm>
#include <chrono>

#include "academies/access.hpp"
#include "academies/store.hpp"
#include "attendance/calendar.hpp"
#include "classes/zone.hpp"
#include "db/time.hpp"
#include "domain/error.hpp"

namespace matwise::attendance {
namespace {

using academies::Role;

// Sentinels for an open window, in the stored UTC text form so they sort before and after any real
// start; in practice the window's upper limit is its `now`.
constexpr const char* kEver = "0001-01-01T00:00:00.000Z";
constexpr const char* kNever = "9999-12-31T23:59:59.999Z";

// The academy's clock: its zone, the instant of the request and its local day.
struct Clock {
  std::string zone;
  // Read once per request, so the window, the bucket ends and today all agree even if the
  // transaction runs across midnight.
  std::chrono::system_clock::time_point now;
  util::Day today;
  std::string now_text() const { return db::format_utc(now); }
  std::string start_of(const util::Day& d) const { return db::format_utc(classes::local_day_start(zone, d)); }
};

// Throws domain::not_found for an unknown academy. Today is the local day in the academy's zone,
// which near midnight can differ from the UTC day.
Clock clock_of(db::Connection& c, std::int64_t academy_id) {
  const auto academy = academies::find(c, academy_id);
  if (!academy) throw domain::not_found();
  Clock k{academy->time_zone, std::chrono::system_clock::now(), {}};
  k.today = classes::local_time(k.zone, k.now).day;
  return k;
}

bool belongs(const std::optional<academies::Membership>& m) {
  return m && (m->status == "validated" || m->status == "owner_managed");
}

// A member reading his own figures passes with a membership row of any status. Anyone else needs
// the owner, professor or student role in the academy, and the target must hold a validated or
// owner-managed membership, otherwise not_found hides him.
void check_reader(db::Connection& c, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id) {
  const auto member = academies::find_membership(c, academy_id, user_id);
  if (caller.user_id == user_id && member) return;
  academies::require_academy_role(c, caller, academy_id, {Role::owner, Role::professor, Role::student});
  if (!belongs(member)) throw domain::not_found();
}

// Any of the three roles suffices; membership of the counted users is left to the store queries.
void check_member(db::Connection& c, const http::Caller& caller, std::int64_t academy_id) {
  academies::require_academy_role(c, caller, academy_id, {Role::owner, Role::professor, Role::student});
}

// The first local day of the current period; nothing for "total".
std::optional<util::Day> period_start(const std::string& period, const util::Day& today) {
  // monday_of gives the week's Monday, so a Wednesday today starts the period two days back.
  if (period == "week") return monday_of(today);
  if (period == "month") return util::Day{today.year, today.month, 1};
  if (period == "year") return util::Day{today.year, 1, 1};
  // Any other string, not only "total", falls through here and counts the whole history.
  return std::nullopt;
}

Window window_of(const Clock& k, const std::string& period) {
  const auto first = period_start(period, k.today);
  // Only the lower end depends on the period; the upper end stays open and the count stops at now.
  return {first ? k.start_of(*first) : kEver, kNever, k.now_text()};
}

// Bounds of the buckets that start at each of `starts` and end where the
// next begins, the last one ending at `end`.
std::vector<std::string> bounds_of(const Clock& k, const std::vector<util::Day>& starts, const util::Day& end) {
  // n starts plus the end give n+1 bounds, hence n buckets, each bound being the UTC instant of
  // that day's local midnight.
  std::vector<std::string> out;
  for (const auto& d : starts) out.push_back(k.start_of(d));
  out.push_back(k.start_of(end));
  return out;
}

// December rolls into January of the following year.
util::Day next_month(const util::Day& d) { return d.month == 12 ? util::Day{d.year + 1, 1, 1} : util::Day{d.year, d.month + 1, 1}; }

// Index i of `found` belongs to starts[i]; a missing index leaves that point at zero. Weekly
// points carry the ISO week's own year, which for a late-December Monday can be the next year.
Series fill(const std::vector<util::Day>& starts, const std::map<std::size_t, Bucket>& found, bool weeks) {
  Series s;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    Point p;
    if (weeks) {
      const auto w = iso_week(starts[i]);
      p.year = w.year;
      p.number = w.week;
    } else {
      p.year = starts[i].year;
      p.number = starts[i].month;
    }
    if (const auto it = found.find(i); it != found.end()) {
      p.classes = it->second.classes;
      p.minutes = it->second.minutes;
    }
    s.classes += p.classes;
    s.minutes += p.minutes;
    s.points.push_back(p);
  }
  return s;
}

// The days a series covers, as asked, not yet cut at today.
DaySpan span_of(const SeriesRange& r, bool weeks) {
  if (r.period == "custom") return {r.start, r.end};
  // The whole calendar month; monthly() reaches this line too for a month period.
  if (r.period == "month") return {{r.year, r.month, 1}, {r.year, r.month, util::days_in_month(r.year, r.month)}};
  // A weekly year runs from the Monday of ISO week 1 to the Sunday of its last ISO week, so it can
  // start in December and end in January.
  if (weeks) return {monday_of(IsoWeek{r.year, 1}), add_days(monday_of(IsoWeek{r.year, weeks_in_iso_year(r.year)}), 6)};
  return {{r.year, 1, 1}, {r.year, 12, 31}};
}

}  // namespace

Figures figures(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
                const std::string& period) {
  return db.transaction(
      [&](db::Connection& c) {
        check_reader(c, caller, academy_id, user_id);
        const auto k = clock_of(c, academy_id);
        Figures f;
        f.period = period;
        const auto w = window_of(k, period);
        f.tally = tally(c, academy_id, user_id, w);
        // Hours come from the tally's minutes divided by 60, kept to one decimal.
        f.hours = one_decimal(static_cast<double>(f.tally.minutes), 60);
        auto first = period_start(period, k.today);
        // For total the span starts on the local day of the first class attended; with none, the
        // rates and weeks_active stay at zero.
        if (!first) {
          const auto since = first_attended(c, academy_id, user_id, w.now);
          if (!since) return f;
          first = classes::local_time(k.zone, *db::parse_utc(*since)).day;
        }
        const DaySpan span{*first, k.today};
        const auto attended = static_cast<double>(f.tally.attended);
        // Each rate divides the classes attended by the weeks, months or years the span from the
        // first day to today touches.
        f.per_week = one_decimal(attended, weeks_touched(span));
        f.per_month = one_decimal(attended, months_touched(span));
        f.per_year = one_decimal(attended, years_touched(span));
        // Weeks cut at the period's own first day, so a week begun in the
        // month before counts only what happened in the period.
        auto starts = week_starts(span);
        starts.front() = span.first;
        // The last bound is tomorrow's local midnight so today is whole, while kCounted's now
        // still leaves out classes not yet started. Empty buckets are absent from the answer, so
        // each non-empty week adds one.
        for (const auto& [i, b] : buckets(c, academy_id, user_id, bounds_of(k, starts, add_days(k.today, 1)), w.now)) {
          if (b.classes > 0) ++f.weeks_active;
        }
        return f;
      },
      db::TxMode::read);
}

Series weekly(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
              const SeriesRange& range) {
  return db.transaction(
      [&](db::Connection& c) {
        check_reader(c, caller, academy_id, user_id);
        const auto k = clock_of(c, academy_id);
        auto span = span_of(range, true);
        // A range reaching past today is cut at today; one lying wholly after today gives an empty
        // series.
        span.last = std::min(span.last, k.today);
        if (span.last < span.first) return Series{};
        const auto starts = week_starts(span);
        // The last week still ends seven days after its Monday, so its bucket is whole even when
        // today falls inside it.
        const auto end = add_days(starts.back(), 7);
        auto s = fill(starts, buckets(c, academy_id, user_id, bounds_of(k, starts, end), k.now_text()), true);
        // weeks is the number of ISO weeks in the series.
        s.weeks = static_cast<std::int64_t>(starts.size());
        return s;
      },
      db::TxMode::read);
}

Series monthly(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
               const SeriesRange& range) {
  return db.transaction(
      [&](db::Connection& c) {
        check_reader(c, caller, academy_id, user_id);
        const auto k = clock_of(c, academy_id);
        auto span = span_of(range, false);
        span.last = std::min(span.last, k.today);
        if (span.last < span.first) return Series{};
        const auto starts = month_starts(span);
        // The last bucket ends on the first day of the month after it.
        const auto end = next_month(starts.back());
        auto s = fill(starts, buckets(c, academy_id, user_id, bounds_of(k, starts, end), k.now_text()), false);
        // Whole months, up to today.
        s.weeks = weeks_touched({starts.front(), std::min(add_days(end, -1), k.today)});
        return s;
      },
      db::TxMode::read);
}

void require_figures_reader(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                            std::int64_t user_id) {
  // Only the checks, in a read transaction; nothing is returned.
  db.transaction([&](db::Connection& c) { check_reader(c, caller, academy_id, user_id); }, db::TxMode::read);
}

std::vector<Ranked> top_students(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                 const std::string& period, const RankingFilter& filter, std::int64_t limit) {
  return db.transaction(
      [&](db::Connection& c) {
        check_member(c, caller, academy_id);
        // The ranking counts the same window as the figures for this period.
        return ranking(c, academy_id, window_of(clock_of(c, academy_id), period), filter, limit);
      },
      db::TxMode::read);
}

std::map<std::int64_t, std::int64_t> bulk_counts(db::Database& db, const http::Caller& caller,
                                                 std::int64_t academy_id, const std::vector<std::int64_t>& user_ids,
                                                 const std::string& period) {
  return db.transaction(
      [&](db::Connection& c) {
        check_member(c, caller, academy_id);
        // Only listed users who are members come back, each with a count, zero included.
        return attended_counts(c, academy_id, user_ids, window_of(clock_of(c, academy_id), period));
      },
      db::TxMode::read);
}

}  // namespace matwise::attendance
