/*
 * Builds the wire form of a workshop from its stored row and the details loaded with it. Optional
 * fields always appear, null when unset, and the price goes out in euros converted from stored
 * cents. The host academy's logo is resolved from its upload storage key into a file URL.
 */
#include "stages/json.hpp"

#include "files/file_store.hpp"
#include "stages/rules.hpp"

namespace matwise::stages {
namespace {

using nlohmann::json;

template <class T>
json or_null(const std::optional<T>& v) {
  return v ? json(*v) : json(nullptr);
}

// The logo fields under the names the academy record gives them.
json academy_json(const HostAcademy& a) {
  // A missing storage key gives null in both URL fields, even when a picture id is set.
  const auto url = a.logo_key ? json(files::file_url(*a.logo_key)) : json(nullptr);
  return {{"id", a.id},
          {"name", a.name},
          {"profile_picture_id", or_null(a.logo_id)},
          {"profilePictureUrl", url},
          {"profile_picture_url", url}};
}

}  // namespace

json to_json(const StageView& view) {
  const auto& s = view.row;
  const auto& d = view.details;
  auto dates = json::array(), locations = json::array(), themes = json::array(), participants = json::array();
  for (const auto& x : d.dates) dates.push_back({{"id", x.id}, {"startTime", x.start_time}, {"endTime", x.end_time}});
  for (const auto& x : d.locations) {
    locations.push_back(
        {{"id", x.id}, {"address", or_null(x.address)}, {"city", or_null(x.city)}, {"country", or_null(x.country)}});
  }
  for (const auto& x : d.themes) themes.push_back({{"id", x.id}, {"theme", x.theme}});
  // The participant's names are nested under "user", and the last name goes out as "name".
  for (const auto& x : d.participants) {
    participants.push_back(
        {{"id", x.id},
         {"userId", x.user_id},
         {"user", {{"firstName", x.first_name}, {"name", x.last_name}, {"beltColor", or_null(x.belt_color)}}}});
  }
  // Example: 1250 stored cents go out as a price of 12.5. "academy" is null when there is no
  // academy id and also when details found no live academy for it.
  return {{"id", s.id},
          {"title", s.title},
          {"description", s.description},
          {"price", euros_of(s.price_cents)},
          {"status", s.status},
          {"type", s.type},
          {"access", s.access},
          {"contactEmail", or_null(s.contact_email)},
          {"contactPhone", or_null(s.contact_phone)},
          {"instructorLink", or_null(s.instructor_link)},
          {"academyId", or_null(s.academy_id)},
          {"academy", d.academy ? academy_json(*d.academy) : json(nullptr)},
          {"dates", std::move(dates)},
          {"locations", std::move(locations)},
          {"themes", std::move(themes)},
          {"participants", std::move(participants)},
          {"createdAt", s.created_at},
          {"updatedAt", s.updated_at}};
}

// The array keeps the order of the views it is given.
json to_json(const std::vector<StageView>& views) {
  auto out = json::array();
  for (const auto& v : views) out.push_back(to_json(v));
  return out;
}

}  // namespace matwise::stages
