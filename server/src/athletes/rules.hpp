#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graduations/store.hpp"
#include "util/dates.hpp"

// The rules of a user's athlete records: who reaches them, what a licence
// number may hold, when a licence has run out and how rated techniques are
// sorted into the fighter profile's lists.
namespace matwise::athletes {

// How the caller stands towards the user whose records are asked for.
struct Standing {
  bool self = false;
  bool is_admin = false;
  graduations::Ties ties;  // left empty for oneself and administrators
};

enum class Access { none, read, write };

// Sport profiles are written by their user only; administrators and every
// validated member of an academy the user belongs to read them.
Access sport_profile_access(const Standing& s);

// Licences and the fighter profile belong to the user, administrators and
// the managers (owners, professors) of an academy he belongs to; nobody else
// learns they exist.
bool reaches_private_records(const Standing& s);

inline constexpr std::size_t kMaxIdentifierLength = 128;

// One or more ASCII digits and nothing else.
bool digits_only(std::string_view identifier);

// A licence has run out once its last valid day is behind `today`.
bool expired(const std::optional<std::string>& expires_at, const util::Day& today);

// One material the user rated, with the averages of his scores on the two
// criteria the fighter profile reads (none when he never scored it).
struct Technique {
  std::int64_t material_id = 0;
  std::int64_t academy_id = 0;
  std::string title;
  std::vector<std::string> tags;
  std::optional<double> relevance;
  std::optional<double> understanding;
};

struct TechniqueLists {
  std::vector<Technique> top_preferred, need_work, preferred, non_preferred;
};

inline constexpr double kPreferredScore = 4.0;
inline constexpr std::size_t kTopCount = 10;

// preferred: relevance at least 4; top_preferred: preferred and understood
// (understanding at least 4), best first, at most ten; need_work: preferred
// but understanding below 4 or never scored; non_preferred: relevance below
// 4 or never scored. Each list is in a stable order: preferred lists by
// relevance then understanding (highest first), need_work weakest
// understanding first, non_preferred by relevance with the unrated last;
// ties by title, then id.
TechniqueLists sort_techniques(std::vector<Technique> techniques);

}  // namespace matwise::athletes
