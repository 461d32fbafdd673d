/*
 * Converts graduations to and from their wire JSON. to_json renders a stored graduation with
 * camelCase members and null for absent optional text. read_input collects a create or update body
 * into an Input and leaves every problem in the BodyReader.
 */
#include "graduations/json.hpp"

namespace matwise::graduations {

using nlohmann::json;

json to_json(const Graduation& g) {
  const auto& f = g.fields;
  return {{"id", g.id},
          {"userId", g.user_id},
          {"sportId", f.sport_id},
          {"beltColor", f.belt_color},
          {"stripes", f.stripes},
          // A day, sent as the date-time of its midnight UTC.
          {"dateAwarded", f.date_awarded + "T00:00:00.000Z"},
          {"awardedBy", f.awarded_by ? json(*f.awarded_by) : json(nullptr)},
          {"notes", f.notes ? json(*f.notes) : json(nullptr)}};
}

Input read_input(http::BodyReader& in) {
  Input input;
  input.sport_id = in.optional_id("sportId");
  input.belt_color = in.text("beltColor", {.max = 32});
  // Absent stripes count as 0; the reader bounds a given value to the range 0 to 4.
  input.stripes = static_cast<int>(in.optional_integer("stripes", 0, 4).value_or(0));
  // Date pickers send a date-time; only its day is kept.
  if (auto day = in.optional_day_or_date_time("dateAwarded")) {
    input.date_awarded = *day;
  } else if (!in.failed("dateAwarded")) {
    in.fail("dateAwarded", {"validation.required", {}});
  }
  input.awarded_by = in.optional_text("awardedBy", {.max = 100});
  input.notes = in.optional_text("notes", {.max = 2000, .multiline = true});
  return input;
}

}  // namespace matwise::graduations
