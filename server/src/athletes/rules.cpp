/*
 * Makes pure decisions over values the service has already loaded: access from a standing, licence
 * number and expiry checks, and the split and ordering of rated techniques. Nothing here touches
 * the database.
 */
#include "athletes/rules.hpp"

#include <algorithm>
#include <tuple>

namespace matwise::athletes {

Access sport_profile_access(const Standing& s) {
  if (s.self) return Access::write;
  if (s.is_admin || s.ties.shares_academy) return Access::read;
  return Access::none;
}

bool reaches_private_records(const Standing& s) { return s.self || s.is_admin || s.ties.manages_member; }

bool digits_only(std::string_view identifier) {
  return !identifier.empty() &&
         std::all_of(identifier.begin(), identifier.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool expired(const std::optional<std::string>& expires_at, const util::Day& today) {
  // No expiry date means the licence never runs out; an unreadable date is likewise not counted as
  // expired.
  if (!expires_at) return false;
  const auto day = util::parse_day(*expires_at);
  // The comparison is strict, so a licence whose last day is today is still valid and turns
  // expired the next day.
  return day && *day < today;
}

namespace {

// Unscored sorts below every score.
double or_floor(const std::optional<double>& v) { return v.value_or(-1.0); }

bool by_title(const Technique& a, const Technique& b) {
  return std::tie(a.title, a.material_id) < std::tie(b.title, b.material_id);
}

bool best_first(const Technique& a, const Technique& b) {
  const auto ka = std::make_tuple(or_floor(a.relevance), or_floor(a.understanding));
  const auto kb = std::make_tuple(or_floor(b.relevance), or_floor(b.understanding));
  // Higher first on relevance, then on understanding: (4.5, 3.0) comes before (4.5, -1), where -1
  // is an unscored understanding.
  if (ka != kb) return ka > kb;
  return by_title(a, b);
}

bool weakest_understanding_first(const Technique& a, const Technique& b) {
  // A never-scored understanding (-1) leads, then the lowest scores come next. Among equals, the
  // more relevant comes first.
  if (or_floor(a.understanding) != or_floor(b.understanding)) return or_floor(a.understanding) < or_floor(b.understanding);
  if (or_floor(a.relevance) != or_floor(b.relevance)) return or_floor(a.relevance) > or_floor(b.relevance);
  return by_title(a, b);
}

}  // namespace

TechniqueLists sort_techniques(std::vector<Technique> techniques) {
  TechniqueLists out;
  for (auto& t : techniques) {
    if (!t.relevance || *t.relevance < kPreferredScore) {
      out.non_preferred.push_back(std::move(t));
      continue;
    }
    if (t.understanding && *t.understanding >= kPreferredScore) {
      // Copied, not moved: the same technique is moved into preferred just below, so top_preferred
      // and need_work must take their copies first.
      out.top_preferred.push_back(t);
    } else {
      out.need_work.push_back(t);
    }
    out.preferred.push_back(std::move(t));
  }
  std::sort(out.top_preferred.begin(), out.top_preferred.end(), best_first);
  // The cut happens after sorting, so the ten kept are the best ten.
  if (out.top_preferred.size() > kTopCount) out.top_preferred.resize(kTopCount);
  std::sort(out.preferred.begin(), out.preferred.end(), best_first);
  std::sort(out.need_work.begin(), out.need_work.end(), weakest_understanding_first);
  std::sort(out.non_preferred.begin(), out.non_preferred.end(), best_first);
  return out;
}

}  // namespace matwise::athletes
