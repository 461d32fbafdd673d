/*
 * Turns Address records into JSON responses and reads an address form from a request body into
 * AddressFields. to_json writes every column and sends a missing description as null; the list
 * form wraps each record the same way. read_address asks the BodyReader for one member at a time
 * and records problems on the reader through fail and failed. It returns whatever members passed,
 * leaving absent ones unset.
 */
#include "addresses/json.hpp"

namespace matwise::addresses {

nlohmann::json to_json(const Address& a) {
  return {
      {"id", a.id},
      {"academy_id", a.academy_id},
      {"name", a.name},
      {"place_id", a.place_id},
      {"description", a.description ? nlohmann::json(*a.description) : nlohmann::json(nullptr)},
      {"is_primary", a.is_primary},
      {"formatted_address", a.formatted_address},
      {"latitude", a.latitude},
      {"longitude", a.longitude},
      {"street_number", a.street_number},
      {"street_name", a.street_name},
      {"city", a.city},
      {"postal_code", a.postal_code},
      {"country", a.country},
      {"country_code", a.country_code},
      {"created_at", a.created_at},
      {"updated_at", a.updated_at},
  };
}

nlohmann::json to_json(const std::vector<Address>& addresses) {
  auto out = nlohmann::json::array();
  for (const auto& a : addresses) out.push_back(to_json(a));
  return out;
}

AddressFields read_address(http::BodyReader& in, bool creating) {
  AddressFields f;
  constexpr http::TextRule kName{.max = 100};
  constexpr http::TextRule kPlace{.max = 300};
  constexpr http::TextRule kPart{.max = 200};
  if (creating) {
    f.name = in.text("name", kName);
    f.place_id = in.text("place_id", kPlace);
  } else {
    // Name and place can be changed, never cleared.
    for (auto [member, target, rule] : {std::tuple{"name", &f.name, kName}, std::tuple{"place_id", &f.place_id, kPlace}}) {
      // text_change yields nothing when the member is absent. A change holding no value means the
      // member was sent empty, and for name or place_id that records a required-field failure
      // instead of clearing the field.
      if (auto change = in.text_change(member, rule)) {
        if (*change) *target = std::move(**change);
        else in.fail(member, {"validation.required", {}});
      }
    }
  }
  // Unlike name and place_id, a description may be cleared: the empty case is kept, and the store
  // then writes it as a default db::Value.
  f.description = in.text_change("description", {.max = 1000, .multiline = true});
  f.is_primary = in.optional_boolean("is_primary");
  // Place details travel whole: a member sent empty (or null) is stored empty.
  const auto part = [&](const char* member, http::TextRule rule) -> std::optional<std::string> {
    // An absent member stays nullopt, so an update keeps its column. After a failed check nothing
    // is returned either, and the error stays on the reader.
    if (!in.has(member)) return std::nullopt;
    auto v = in.optional_text(member, rule);
    if (in.failed(member)) return std::nullopt;
    return v.value_or(std::string());
  };
  f.formatted_address = part("formatted_address", {.max = 500});
  // Coordinates are range-checked and do not go through part. An absent one leaves the stored
  // value on update, while insert writes 0.0 for it.
  f.latitude = in.optional_number("latitude", -90, 90);
  f.longitude = in.optional_number("longitude", -180, 180);
  f.street_number = part("street_number", {.max = 50});
  f.street_name = part("street_name", kPart);
  f.city = part("city", kPart);
  f.postal_code = part("postal_code", {.max = 50});
  f.country = part("country", kPart);
  f.country_code = part("country_code", {.max = 10});
  return f;
}

}  // namespace matwise::addresses
