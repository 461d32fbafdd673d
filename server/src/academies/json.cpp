/*
 * Converts academies to and from JSON. to_json writes an AcademyView either as id, name and draft
 * flag only, or as the full record with sports, the primary address and picture URLs. read_academy
 * reads a create or update body through BodyReader, recording each bad field with in.fail instead
 * of throwing, and read_draft builds on it with the draft's rules for size, links and addresses.
 */
#include "academies/json.hpp"

#include "academies/rules.hpp"
#include "addresses/json.hpp"
#include "files/file_store.hpp"
#include "sports/json.hpp"
#include "util/text.hpp"
#include "util/time_zone.hpp"

namespace matwise::academies {
namespace {

using nlohmann::json;

// An empty optional becomes JSON null, a present one its value.
template <class T>
json or_null(const std::optional<T>& v) {
  return v ? json(*v) : json(nullptr);
}

// A stored file key becomes a URL through files::file_url; no key gives null.
json picture_url(const std::optional<std::string>& key) {
  return key ? json(files::file_url(*key)) : json(nullptr);
}

// Same order as the links array in read_academy, which pairs them by index.
constexpr const char* kLinks[] = {"website", "instagram_url", "facebook_url"};

// A flag the client spells in camelCase in some places and snake_case in others.
std::optional<bool> flag(http::BodyReader& in, std::string_view snake, std::string_view camel) {
  // The snake_case member wins when present; the camelCase one is read only otherwise.
  return in.has(snake) ? in.optional_boolean(snake) : in.optional_boolean(camel);
}

}  // namespace

json to_json(const AcademyView& v) {
  const auto& a = v.academy;
  // A name-only view omits everything else, the join code included.
  if (v.name_only) return {{"id", a.id}, {"name", a.name}, {"is_draft", a.is_draft}};
  auto sport_list = json::array();
  auto sport_ids = json::array();
  for (const auto& sport : v.sports) {
    sport_list.push_back(sports::to_json(sport));
    sport_ids.push_back(sport.id);
  }
  std::string primary_address;
  // With several primaries the last one wins; with none the address is an empty string.
  for (const auto& address : v.addresses) {
    if (address.is_primary) primary_address = address.formatted_address;
  }
  // Both picture URLs go out under camelCase and snake_case keys, and join_code is null unless
  // show_join_code is set.
  return {
      {"id", a.id},
      {"name", a.name},
      {"description", a.description},
      {"address", primary_address},
      {"phone", or_null(a.phone)},
      {"email", or_null(a.email)},
      {"website", or_null(a.website)},
      {"instagram_url", or_null(a.instagram_url)},
      {"facebook_url", or_null(a.facebook_url)},
      {"size", or_null(a.size)},
      {"profile_picture_id", or_null(a.profile_picture_id)},
      {"profilePictureUrl", picture_url(a.profile_picture_key)},
      {"profile_picture_url", picture_url(a.profile_picture_key)},
      {"join_code", v.show_join_code ? json(a.join_code) : json(nullptr)},
      {"is_draft", a.is_draft},
      {"owner_id", a.owner_id},
      {"addresses", addresses::to_json(v.addresses)},
      {"enable_competition_filtering", a.enable_competition_filtering},
      {"slug", or_null(a.slug)},
      {"has_landing_page", a.has_landing_page},
      {"show_description", a.show_description},
      {"show_info", a.show_info},
      {"show_schedule", a.show_schedule},
      {"show_team", a.show_team},
      {"show_pricing", a.show_pricing},
      {"cover_picture_id", or_null(a.cover_picture_id)},
      {"coverPictureUrl", picture_url(a.cover_picture_key)},
      {"cover_picture_url", picture_url(a.cover_picture_key)},
      {"sports", std::move(sport_list)},
      {"sportIds", std::move(sport_ids)},
      {"platform_fee_percent", percent_of_basis_points(a.platform_fee_bp)},
      {"stripe_fee_percent", percent_of_basis_points(a.stripe_fee_bp)},
      {"onboarding_completed", a.onboarding_completed},
      {"time_zone", a.time_zone},
      {"created_at", a.created_at},
      {"updated_at", a.updated_at},
  };
}

json to_json(const std::vector<AcademyView>& views) {
  auto out = json::array();
  for (const auto& v : views) out.push_back(to_json(v));
  return out;
}

AcademyChanges read_academy(http::BodyReader& in, bool creating) {
  AcademyChanges ch;
  constexpr http::TextRule kName{.max = 100};
  if (creating) {
    ch.name = in.text("name", kName);
  } else if (auto change = in.text_change("name", kName)) {
    // A name can be changed, never cleared.
    if (*change) ch.name = std::move(**change);
    else in.fail("name", {"validation.required", {}});
  }
  ch.description = in.text_change("description", {.max = 2000, .multiline = true});
  // ch.size stays unset when the member is absent.
  if (in.has("size")) ch.size = in.optional_choice("size", {"0-10", "10-50", "50-100", "100+"});
  ch.phone = in.text_change("phone", {.max = 32});
  ch.email = in.text_change("email", {.max = 254});
  // The lowercased copy is only used for the check; ch.email keeps the text as read. A clearing
  // change skips the check.
  if (ch.email && *ch.email && !util::valid_email(util::ascii_lower(**ch.email))) {
    in.fail("email", {"validation.email", {}});
  }
  util::Change<std::string>* links[] = {&ch.website, &ch.instagram_url, &ch.facebook_url};
  for (std::size_t i = 0; i < std::size(kLinks); ++i) {
    *links[i] = in.text_change(kLinks[i], {.max = 2048});
    // A link being cleared skips the URL check, so links can be removed.
    if (*links[i] && **links[i] && !valid_link(***links[i])) in.fail(kLinks[i], {"validation.url", {}});
  }
  ch.has_landing_page = in.optional_boolean("has_landing_page");
  ch.show_description = in.optional_boolean("show_description");
  ch.show_info = in.optional_boolean("show_info");
  ch.show_schedule = in.optional_boolean("show_schedule");
  ch.show_team = in.optional_boolean("show_team");
  ch.show_pricing = in.optional_boolean("show_pricing");
  ch.enable_competition_filtering = flag(in, "enable_competition_filtering", "enableCompetitionFiltering");
  ch.onboarding_completed = in.optional_boolean("onboarding_completed");
  ch.time_zone = in.optional_text("time_zone", {.max = 64});
  // An unknown zone is reported, yet the value remains in ch.
  if (ch.time_zone && !util::known_time_zone(*ch.time_zone)) in.fail("time_zone", {"validation.invalid", {}});
  // Whether the ids name sports is the service's to check, against the database.
  ch.sport_ids = in.optional_ids("sportIds", 100);
  return ch;
}

// d is returned whether or not reading failed; the failures are kept in `in`.
DraftRequest read_draft(http::BodyReader& in) {
  DraftRequest d;
  d.fields = read_academy(in, /*creating=*/true);
  // A missing member and a present but empty size both count as missing, unless read_academy
  // already failed size, so the field gets one error.
  if (!in.has("size") || !d.fields.size) {
    if (!in.failed("size")) in.fail("size", {"validation.required", {}});
  }
  const bool any_link = (d.fields.website && *d.fields.website) || (d.fields.instagram_url && *d.fields.instagram_url) ||
                        (d.fields.facebook_url && *d.fields.facebook_url);
  // The missing-link error is filed under website, and only when no link already failed on its
  // own.
  if (!any_link && !in.failed("website") && !in.failed("instagram_url") && !in.failed("facebook_url")) {
    in.fail("website", {"validation.link_required", {}});
  }
  auto list = in.optional_objects("addresses", 1000, [](http::BodyReader& a) {
    return addresses::read_address(a, /*creating=*/true);
  });
  // Count and primary checks run only if the list itself read cleanly; an absent list counts as
  // zero addresses.
  if (!in.failed("addresses")) {
    std::size_t primaries = 0;
    if (list) {
      // An address without is_primary counts as not primary.
      for (const auto& a : *list) primaries += a.is_primary.value_or(false) ? 1 : 0;
    }
    switch (check_address_list(list ? list->size() : 0, primaries)) {
      case AddressListProblem::count:
        in.fail("addresses", {"validation.address_count",
                              {{"min", std::to_string(kDraftAddressesMin)}, {"max", std::to_string(kDraftAddressesMax)}}});
        break;
      case AddressListProblem::primary:
        in.fail("addresses", {"validation.one_primary", {}});
        break;
      case AddressListProblem::none:
        break;
    }
  }
  // The addresses are kept even when the list check failed.
  if (list) d.addresses = std::move(*list);
  return d;
}

}  // namespace matwise::academies
