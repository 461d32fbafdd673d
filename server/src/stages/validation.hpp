#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "http/body_reader.hpp"
#include "util/change.hpp"

// What a workshop form sends, read and checked.
namespace matwise::stages {

struct DateInput {
  std::string start_time, end_time;  // stored UTC form
};

struct PlaceInput {
  std::optional<std::string> address, city, country;
};

struct StageInput {
  std::string title, description;
  std::int64_t price_cents = 0;
  // Absent: the default on creation, the stored value on an update.
  std::optional<std::string> status, type, access;
  // Absent or blank clears: the form leaves out blank contacts.
  std::optional<std::string> contact_email, contact_phone, instructor_link;
  // Absent keeps the stored academy on an update; null is no academy.
  util::Change<std::int64_t> academy_id;
  // A list sent replaces the stored one (an empty list clears it); an absent
  // one is kept on an update. Places without any part are dropped.
  std::optional<std::vector<DateInput>> dates;
  std::optional<std::vector<PlaceInput>> locations;
  std::optional<std::vector<std::string>> themes;
};

// Every problem lands under its wire name ("dates.1.endTime",
// "themes.0.theme"); the caller finishes the reader.
StageInput read_stage(http::BodyReader& in);

}  // namespace matwise::stages
