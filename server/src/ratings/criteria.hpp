#pragma once

#include <array>
#include <optional>
#include <string_view>

// What a student rates a teaching material on, and the line below which a
// student's average marks him as needing attention. Shared by every reader
// of ratings (aggregates, tasks, the fighter profile, the attention board).
namespace matwise::ratings {

// The criteria, in the order lists show them.
inline constexpr std::array<std::string_view, 5> kRatingTypes = {"understanding", "relevance", "execution",
                                                                  "explanation", "difficulty"};

inline constexpr int kMinScore = 1;
inline constexpr int kMaxScore = 5;

// A student needs attention when his average is strictly below this.
inline constexpr double kAttentionThreshold = 2.5;

constexpr bool is_rating_type(std::string_view type) {
  for (const auto t : kRatingTypes) {
    if (t == type) return true;
  }
  return false;
}

// The position of a criterion in kRatingTypes; unknown ones sort last.
constexpr std::size_t type_rank(std::string_view type) {
  for (std::size_t i = 0; i < kRatingTypes.size(); ++i) {
    if (kRatingTypes[i] == type) return i;
  }
  return kRatingTypes.size();
}

// Whether sum / count lies below the threshold, decided on the whole numbers
// so that an average of exactly 2.5 is never flagged by a rounding error.
constexpr bool below_threshold(long long sum, long long count) { return count > 0 && sum * 2 < count * 5; }
static_assert(kAttentionThreshold * 2 == 5, "below_threshold and the SQL attention order assume 2.5");

}  // namespace matwise::ratings
