/*
 * Turns a workshop form body into a StageInput, reading each field through the BodyReader under a
 * length, range or choice limit and recording each problem on the reader instead of throwing. The
 * dates, locations and themes lists go through optional_objects, which calls one per-item reader
 * per entry on the same BodyReader.
 */
#include "stages/validation.hpp"

#include "academies/rules.hpp"
#include "stages/rules.hpp"

namespace matwise::stages {
namespace {

// Upper bound on the length of each list field, passed to optional_objects.
constexpr std::size_t kMaxItems = 50;

// Workshops happen in this era; year 1 or 9999 is a typing slip, not a date.
bool plausible(const std::string& instant) { return instant >= "1900" && instant < "3000"; }

// Reads one date item and range-checks only a field that parsed, so a field that failed to parse
// keeps just its first error.
DateInput read_date(http::BodyReader& in) {
  DateInput d{in.instant("startTime"), in.instant("endTime")};
  // plausible compares text, so a value beginning "9999" sorts above "3000" and is refused.
  const auto check = [&in](const char* name, const std::string& value) {
    if (!in.failed(name) && !plausible(value)) in.fail(name, {"validation.date", {}});
  };
  check("startTime", d.start_time);
  check("endTime", d.end_time);
  // The order check runs only while the reader holds no failure, and uses >=, so an end equal to
  // the start is refused as well.
  if (in.ok() && d.start_time >= d.end_time) in.fail("endTime", {"validation.end_after_start", {}});
  return d;
}

// All three parts are optional here; read_stage drops a place with none of them.
PlaceInput read_place(http::BodyReader& in) {
  return {in.optional_text("address", {.max = 500}), in.optional_text("city", {.max = 200}),
          in.optional_text("country", {.max = 200})};
}

std::string read_theme(http::BodyReader& in) { return in.text("theme", {.max = 200}); }

}  // namespace

StageInput read_stage(http::BodyReader& in) {
  StageInput s;
  s.title = in.text("title", {.max = 200});
  s.description = in.text("description", {.max = 10000, .multiline = true});
  // Price arrives in euros within [0, kMaxPriceEuros] and is stored in cents through cents_of;
  // absent, price_cents stays 0.
  if (const auto price = in.optional_number("price", 0, kMaxPriceEuros)) s.price_cents = cents_of(*price);
  s.status = in.optional_choice("status", {"pending", "requested", "validated"});
  s.type = in.optional_choice("type", {"proposed", "confirmed"});
  s.access = in.optional_choice("access", {"public", "internal"});
  s.contact_email = in.optional_text("contactEmail", {.max = 254});
  if (s.contact_email && !valid_contact_email(*s.contact_email)) in.fail("contactEmail", {"validation.email", {}});
  s.contact_phone = in.optional_text("contactPhone", {.max = 40});
  s.instructor_link = in.optional_text("instructorLink", {.max = 2000});
  if (s.instructor_link && !academies::valid_link(*s.instructor_link)) in.fail("instructorLink", {"validation.url", {}});
  // Only a key present in the body sets the Change: absent leaves it unset, and a present null
  // gives an empty optional.
  if (in.has("academyId")) s.academy_id = std::optional<std::int64_t>(in.optional_id("academyId"));
  s.dates = in.optional_objects("dates", kMaxItems, read_date);
  if (auto places = in.optional_objects("locations", kMaxItems, read_place)) {
    // Dropping happens after reading, so a list holding only empty places becomes an empty list,
    // which still clears the stored locations.
    std::erase_if(*places, [](const PlaceInput& p) { return !p.address && !p.city && !p.country; });
    s.locations = std::move(places);
  }
  s.themes = in.optional_objects("themes", kMaxItems, read_theme);
  return s;
}

}  // namespace matwise::stages
