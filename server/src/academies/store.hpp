#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"
#include "util/change.hpp"

// The academies table and the memberships that tie users to it.
namespace matwise::academies {

struct Academy {
  std::int64_t id = 0;
  std::string name;
  std::string description;
  std::optional<std::string> size;
  std::optional<std::string> phone;
  std::optional<std::string> email;
  std::optional<std::string> website;
  std::optional<std::string> instagram_url;
  std::optional<std::string> facebook_url;
  std::string join_code;
  std::optional<std::string> slug;
  bool is_draft = true;
  std::int64_t owner_id = 0;
  std::optional<std::int64_t> profile_picture_id;
  std::optional<std::int64_t> cover_picture_id;
  // The stored files' keys, for their addresses.
  std::optional<std::string> profile_picture_key;
  std::optional<std::string> cover_picture_key;
  bool has_landing_page = false;
  bool show_description = true;
  bool show_info = true;
  bool show_schedule = true;
  bool show_team = true;
  bool show_pricing = true;
  bool enable_competition_filtering = false;
  std::int64_t platform_fee_bp = 0;
  std::int64_t stripe_fee_bp = 0;
  bool onboarding_completed = false;
  std::string time_zone;
  std::optional<std::string> approved_at;
  std::string created_at;
  std::string updated_at;
};

// The settings an owner or an administrator writes. Absent members keep
// their value; Change members clear when sent empty.
struct AcademyChanges {
  std::optional<std::string> name;
  util::Change<std::string> description;
  std::optional<std::string> size;
  util::Change<std::string> phone;
  util::Change<std::string> email;
  util::Change<std::string> website;
  util::Change<std::string> instagram_url;
  util::Change<std::string> facebook_url;
  std::optional<bool> has_landing_page;
  std::optional<bool> show_description;
  std::optional<bool> show_info;
  std::optional<bool> show_schedule;
  std::optional<bool> show_team;
  std::optional<bool> show_pricing;
  std::optional<bool> enable_competition_filtering;
  std::optional<bool> onboarding_completed;
  std::optional<std::string> time_zone;
  // Sport ids, known and without duplicates (the service checks them); a
  // list replaces the academy's sports, an empty one clears them.
  std::optional<std::vector<std::int64_t>> sport_ids;
};

struct NewAcademy {
  AcademyChanges fields;  // name is required
  std::int64_t owner_id = 0;
  bool is_draft = true;
  std::string join_code;
  std::string time_zone;  // used when fields.time_zone is not given
};

// Live academies only (soft-deleted ones are never found).
std::optional<Academy> find(db::Connection& c, std::int64_t id);
// A live academy by its code, compared upper-case.
std::optional<Academy> find_by_join_code(db::Connection& c, std::string_view code);
bool join_code_taken(db::Connection& c, std::string_view code);

// Administrators' list, by id.
std::vector<Academy> list_all(db::Connection& c, std::int64_t limit, std::int64_t offset);
std::int64_t count_all(db::Connection& c);
// The academies a user holds a validated membership in, or owns (a draft).
std::vector<Academy> list_for_user(db::Connection& c, std::int64_t user_id);

std::int64_t insert(db::Connection& c, const NewAcademy& academy);
void update(db::Connection& c, std::int64_t id, const AcademyChanges& changes);
void soft_delete(db::Connection& c, std::int64_t id);
// Clears is_draft, stamps approved_at and gives the owner a validated owner
// membership; raises conflict("already_approved") for a live academy that is not a draft.
void approve(db::Connection& c, std::int64_t id);

// The sports of several academies in one query, by academy then sport.
struct AcademySport {
  std::int64_t academy_id = 0;
  std::int64_t sport_id = 0;
};
std::vector<AcademySport> sports_of(db::Connection& c, const std::vector<std::int64_t>& academy_ids);

// The logo (profile_picture_id) or cover (cover_picture_id); nothing clears it.
enum class PictureColumn { logo, cover };
void set_picture(db::Connection& c, std::int64_t id, PictureColumn column, std::optional<std::int64_t> upload_id);

struct Membership {
  std::int64_t id = 0;
  std::int64_t academy_id = 0;
  std::int64_t user_id = 0;
  std::string role;    // owner / professor / student
  std::string status;  // validated / pending_for_approval / blocked / owner_managed
  std::string created_at;
  std::string updated_at;
};

// The memberships of several users in one query, by user then academy.
std::vector<Membership> memberships_of(db::Connection& c, const std::vector<std::int64_t>& user_ids);
std::optional<Membership> find_membership(db::Connection& c, std::int64_t academy_id, std::int64_t user_id);
// Raises conflict("already_member") when the user has any membership there.
void insert_membership(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, std::string_view role,
                       std::string_view status);

// Sets the role and status of an existing membership.
void set_membership(db::Connection& c, std::int64_t academy_id, std::int64_t user_id, std::string_view role,
                    std::string_view status);

// The user's own or last academy (the User record's academy).
void set_home_academy(db::Connection& c, std::int64_t user_id, std::int64_t academy_id);

}  // namespace matwise::academies
