#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "athletes/rules.hpp"
#include "db/database.hpp"

// The sport_profiles and federation_licenses tables, and the fighter
// profile's figures computed from the user's material ratings.
namespace matwise::athletes {

struct SportProfile {
  std::string sport_slug;
  std::string sport_name;
  std::string description;
  std::string gameplan;
  std::string game_style;
};

struct ProfileTexts {
  std::string description;
  std::string gameplan;
  std::string game_style;
};

// The user's profiles, in the sports' order, names in `lang` (else French).
std::vector<SportProfile> sport_profiles(db::Connection& c, std::int64_t user_id, std::string_view lang);
void upsert_sport_profile(db::Connection& c, std::int64_t user_id, std::int64_t sport_id, const ProfileTexts& texts);

struct Federation {
  std::int64_t id = 0;
  std::string slug;
  std::string name;
  bool digits_only = false;
};
std::optional<Federation> find_federation(db::Connection& c, std::string_view slug);

struct Licence {
  std::int64_t id = 0;
  std::string federation_slug;
  std::string federation_name;
  std::string primary_identifier;
  std::optional<std::string> expires_at;  // "YYYY-MM-DD"
  bool expired = false;                   // set by the service, from today
};

// In the federations' order.
std::vector<Licence> licences(db::Connection& c, std::int64_t user_id);
std::optional<Licence> find_licence(db::Connection& c, std::int64_t user_id, std::int64_t federation_id);
void upsert_licence(db::Connection& c, std::int64_t user_id, std::int64_t federation_id, const std::string& identifier,
                    const std::optional<std::string>& expires_at);
// False when the user had no licence at that federation.
bool delete_licence(db::Connection& c, std::int64_t user_id, std::int64_t federation_id);

// Whose ratings the fighter profile reads and through which academies: the
// user's, in live academies, only the given one when set, and only those
// where `viewer` holds a validated membership when set.
struct Scope {
  std::int64_t user_id = 0;
  std::optional<std::int64_t> academy_id;
  std::optional<std::int64_t> viewer_id;
};

// Every material the user rated in scope, with his averages and its tags.
std::vector<Technique> rated_techniques(db::Connection& c, const Scope& scope);

struct TagWeight {
  std::int64_t tag_id = 0;
  std::string label;
  double weight = 0;
  std::int64_t count = 0;
};

inline constexpr std::int64_t kMaxTags = 20;

// The tags of the materials the user scored for relevance, heaviest first,
// at most kMaxTags.
std::vector<TagWeight> tag_weights(db::Connection& c, const Scope& scope);

// A live, approved academy: the caller is the owner or a professor there
// (validated) and the user a validated or owner-managed member.
bool manages_in(db::Connection& c, std::int64_t caller_id, std::int64_t user_id, std::int64_t academy_id);
bool academy_exists(db::Connection& c, std::int64_t academy_id);

}  // namespace matwise::athletes
