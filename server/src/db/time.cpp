/*
 * Converts between time points and the fixed-width UTC text stored in both databases, and rewrites
 * PostgreSQL timestamp text into that form. Formatting and parsing use gmtime_r and timegm, so the
 * process time zone has no effect.
 */
#include "db/time.hpp"

#include <cstdio>
#include <ctime>

namespace matwise::db {

std::string format_utc(std::chrono::system_clock::time_point tp) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(tp.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  int millis = static_cast<int>(ms % 1000);
  // Division truncates toward zero, so before 1970 the remainder is negative: -1 ms gives secs 0
  // and millis -1, corrected to 999 and -1, i.e. 1969-12-31T23:59:59.999Z.
  if (millis < 0) {
    millis += 1000;
    secs -= 1;
  }
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  return buf;
}

std::string now_utc() { return format_utc(std::chrono::system_clock::now()); }

std::optional<std::chrono::system_clock::time_point> parse_utc(std::string_view text) {
  int y, mo, d, h, mi, s, ms = 0;
  const std::string t(text);
  // 20 characters is the shortest accepted text, "YYYY-MM-DDTHH:MM:SSZ".
  if (t.size() < 20 || std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) {
    return std::nullopt;
  }
  // Milliseconds are read only when three digits follow the dot; otherwise they stay 0.
  if (t.size() >= 24 && t[19] == '.') std::sscanf(t.c_str() + 20, "%3d", &ms);
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  const auto secs = timegm(&tm);
  return std::chrono::system_clock::from_time_t(secs) + std::chrono::milliseconds(ms);
}

std::string normalize_pg_timestamp(std::string_view pg) {
  // Shape: YYYY-MM-DD HH:MM:SS[.ffffff][+00[:00]]
  if (pg.size() < 19 || pg[10] != ' ') return std::string(pg);
  std::string out(pg.substr(0, 10));
  out += 'T';
  out += pg.substr(11, 8);
  std::string frac;
  std::size_t i = 19;
  if (i < pg.size() && pg[i] == '.') {
    ++i;
    while (i < pg.size() && pg[i] >= '0' && pg[i] <= '9') frac += pg[i++];
  }
  // Fractions are cut, not rounded, and padded: ".123456" gives ".123", none gives ".000". Any
  // offset is dropped, since the session runs in UTC.
  frac.resize(3, '0');
  out += '.';
  out += frac;
  out += 'Z';
  return out;
}

}  // namespace matwise::db
