#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "attendance/store.hpp"
#include "db/database.hpp"
#include "http/context.hpp"
#include "util/dates.hpp"

// A member's attendance figures and series, and the academy's ranking,
// counted on the academy's local calendar. Figures of a member are read by
// himself and by anyone with a validated membership in an academy he belongs
// to (administrators too); another academy's figures are not found.
namespace matwise::attendance {

// "week", "month", "year" (the current academy-local ISO week, month, year) or "total".
struct Figures {
  std::string period;
  Tally tally;
  double hours = 0, per_week = 0, per_month = 0, per_year = 0;
  std::int64_t weeks_active = 0;
};
Figures figures(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
                const std::string& period);

// The stretch a series covers: a year, a month of a year (weekly series
// only) or custom days, both ends included.
struct SeriesRange {
  std::string period;  // year / month / custom
  int year = 0, month = 0;
  util::Day start, end;
};
struct Point {
  int year = 0;
  int number = 0;  // ISO week or month
  std::int64_t classes = 0, minutes = 0;
};
struct Series {
  std::vector<Point> points;
  std::int64_t classes = 0, minutes = 0, weeks = 0;
};
// Every ISO week (or month) the range touches, whole, up to the current one.
Series weekly(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
              const SeriesRange& range);
Series monthly(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t user_id,
               const SeriesRange& range);

// The same checks as the figures, for the per-tag counts (none until classes have tags).
void require_figures_reader(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                            std::int64_t user_id);

// For the academy's validated members and administrators.
std::vector<Ranked> top_students(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                 const std::string& period, const RankingFilter& filter, std::int64_t limit);
std::map<std::int64_t, std::int64_t> bulk_counts(db::Database& db, const http::Caller& caller,
                                                 std::int64_t academy_id, const std::vector<std::int64_t>& user_ids,
                                                 const std::string& period);

}  // namespace matwise::attendance
