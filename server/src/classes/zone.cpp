#include "classes/zone.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "util/time_zone.hpp"

namespace matwise::classes {
namespace {

// The transitions of one zone: from transitions[i] on, offsets[i] applies;
// before the first, `initial`.
struct Offsets {
  std::vector<std::int64_t> transitions;
  std::vector<std::int32_t> offsets;
  std::int32_t initial = 0;

  std::int32_t at(std::int64_t utc_seconds) const {
    const auto it = std::upper_bound(transitions.begin(), transitions.end(), utc_seconds);
    if (it == transitions.begin()) return initial;
    return offsets[static_cast<std::size_t>(it - transitions.begin() - 1)];
  }
};

std::int64_t be(const std::string& b, std::size_t at, int bytes) {
  std::int64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  if (bytes == 4 && v >= 0x80000000LL) v -= 0x100000000LL;  // signed 32-bit
  return v;
}

// Reads the 64-bit block of a version 2+ zone file (the version 1 block is
// skipped). Past the last transition the last offset holds: our zone files
// are built "fat", with transitions written out to 2037.
Offsets read_zone_file(const std::string& zone) {
  Offsets out;
  if (!util::known_time_zone(zone)) return out;
  std::ifstream in("/usr/share/zoneinfo/" + zone, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto counts = [&](std::size_t at, std::int64_t c[6]) {
    if (b.size() < at + 44 || b.compare(at, 4, "TZif") != 0) return false;
    for (int i = 0; i < 6; ++i) c[i] = be(b, at + 20 + 4 * i, 4);
    return true;
  };
  std::int64_t c[6];  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  if (!counts(0, c) || b[4] < '2') return out;
  const auto v1 = 44 + c[3] * 5 + c[4] * 6 + c[5] + c[2] * 8 + c[1] + c[0];
  const auto h = static_cast<std::size_t>(v1);
  if (!counts(h, c)) return out;
  const auto timecnt = static_cast<std::size_t>(c[3]), typecnt = static_cast<std::size_t>(c[4]);
  const auto times = h + 44, idx = times + timecnt * 8, types = idx + timecnt;
  if (typecnt == 0 || b.size() < types + typecnt * 6) return out;
  const auto utoff = [&](std::size_t type) {
    return static_cast<std::int32_t>(be(b, types + std::min(type, typecnt - 1) * 6, 4));
  };
  out.initial = utoff(0);
  for (std::size_t i = 0; i < timecnt; ++i) {
    out.transitions.push_back(be(b, times + i * 8, 8));
    out.offsets.push_back(utoff(static_cast<unsigned char>(b[idx + i])));
  }
  return out;
}

const Offsets& offsets_of(const std::string& zone) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<const Offsets>> cache;
  std::lock_guard lock(mutex);
  auto& slot = cache[zone];
  if (!slot) slot = std::make_unique<const Offsets>(read_zone_file(zone));
  return *slot;
}

}  // namespace

std::chrono::system_clock::time_point local_day_start(const std::string& zone, const util::Day& day) {
  using namespace std::chrono;
  const auto local = sys_days(year_month_day(year(day.year), month(static_cast<unsigned>(day.month)),
                                             std::chrono::day(static_cast<unsigned>(day.day))));
  const std::int64_t l = duration_cast<seconds>(local.time_since_epoch()).count();
  const auto& z = offsets_of(zone);
  // The offset in force at the answer is what turns local midnight into it;
  // two rounds settle it, also across a clock change. When midnight itself
  // is skipped, neither round lands on it and the later one is the change,
  // where the day begins.
  const std::int64_t t1 = l - z.at(l);
  std::int64_t t = l - z.at(t1);
  if (t + z.at(t) != l) t = std::max(t, t1);
  return system_clock::time_point(seconds(t));
}

LocalTime local_time(const std::string& zone, std::chrono::system_clock::time_point at) {
  using namespace std::chrono;
  const auto utc = floor<seconds>(at);
  const auto local = utc + seconds(offsets_of(zone).at(utc.time_since_epoch().count()));
  const auto midnight = floor<days>(local);
  const year_month_day ymd{midnight};
  return {{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
           static_cast<int>(static_cast<unsigned>(ymd.day()))},
          local - midnight};
}

std::chrono::system_clock::time_point local_instant(const std::string& zone, const util::Day& day,
                                                    std::chrono::seconds time_of_day) {
  using namespace std::chrono;
  const auto midnight = sys_days(year_month_day(year(day.year), month(static_cast<unsigned>(day.month)),
                                                std::chrono::day(static_cast<unsigned>(day.day))));
  const std::int64_t l = duration_cast<seconds>(midnight.time_since_epoch() + time_of_day).count();
  const auto& z = offsets_of(zone);
  // Offsets change at most once within a day or so of a wall-clock time:
  // the offset before and the one after bracket it.
  const auto before = z.at(l - 86400 * 2), after = z.at(l + 86400 * 2);
  const std::int64_t with_before = l - before, with_after = l - after;
  std::int64_t t = with_before;
  if (z.at(with_before) != before && z.at(with_after) == after) t = with_after;
  return system_clock::time_point(seconds(t));
}

util::Day next_day(const util::Day& day) {
  using namespace std::chrono;
  const year_month_day next{sys_days(year_month_day(year(day.year), month(static_cast<unsigned>(day.month)),
                                                    std::chrono::day(static_cast<unsigned>(day.day)))) +
                            days(1)};
  return {static_cast<int>(next.year()), static_cast<int>(static_cast<unsigned>(next.month())),
          static_cast<int>(static_cast<unsigned>(next.day()))};
}

}  // namespace matwise::classes
