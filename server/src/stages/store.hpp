#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/database.hpp"
#include "stages/validation.hpp"

// Workshops and their children in the database.
namespace matwise::stages {

struct StageRow {
  std::int64_t id = 0;
  std::optional<std::int64_t> academy_id;
  std::string title, description;
  std::int64_t price_cents = 0;
  std::string status = "pending";  // pending / requested / validated
  std::string type = "proposed";   // proposed / confirmed
  std::string access = "public";   // public / internal
  std::optional<std::string> contact_email, contact_phone, instructor_link;
  std::optional<std::int64_t> created_by;
  std::string created_at, updated_at;
};

struct StageDate {
  std::int64_t id = 0;
  std::string start_time, end_time;
};

struct StagePlace {
  std::int64_t id = 0;
  std::optional<std::string> address, city, country;
};

struct StageTheme {
  std::int64_t id = 0;
  std::string theme;
};

struct Participant {
  std::int64_t id = 0;
  std::int64_t user_id = 0;
  std::string first_name, last_name;
  std::optional<std::string> belt_color;
};

// The academy as a workshop shows it: its name and logo.
struct HostAcademy {
  std::int64_t id = 0;
  std::string name;
  std::optional<std::int64_t> logo_id;
  std::optional<std::string> logo_key;
};

// Everything a workshop record shows beside its own row.
struct Details {
  std::vector<StageDate> dates;  // by start
  std::vector<StagePlace> locations;
  std::vector<StageTheme> themes;
  std::vector<Participant> participants;
  std::optional<HostAcademy> academy;  // none for a deleted academy
};

// Who asks: administrators see every workshop, everyone else the ones the
// visibility rule of the list grants them.
struct Reader {
  std::int64_t user_id = 0;
  bool is_admin = false;
};

// Keeps workshops with a date overlapping [from, to]; either end may be open.
struct Period {
  std::optional<std::string> from, to;  // stored UTC form
};

// The workshops the reader may see, by first date (undated last), then id;
// with an id, that one workshop if the reader may see it.
std::vector<StageRow> visible(db::Connection& c, const Reader& reader, const Period& period,
                              std::optional<std::int64_t> id = std::nullopt);
std::optional<StageRow> find(db::Connection& c, std::int64_t id);
// The children of several workshops, one query per kind, by workshop id.
std::map<std::int64_t, Details> details(db::Connection& c, const std::vector<StageRow>& stages);

std::int64_t insert(db::Connection& c, const StageRow& row);
// Writes every editable column of the row.
void update(db::Connection& c, const StageRow& row);
void set_status(db::Connection& c, std::int64_t id, const std::string& status);
void remove(db::Connection& c, std::int64_t id);

// Replace a workshop's children with the lists given (new ids).
void replace_dates(db::Connection& c, std::int64_t stage_id, const std::vector<DateInput>& dates);
void replace_locations(db::Connection& c, std::int64_t stage_id, const std::vector<PlaceInput>& places);
void replace_themes(db::Connection& c, std::int64_t stage_id, const std::vector<std::string>& themes);

void add_participant(db::Connection& c, std::int64_t stage_id, std::int64_t user_id);
void add_request(db::Connection& c, std::int64_t stage_id, std::int64_t academy_id, const std::string& body,
                 std::int64_t requested_by);

}  // namespace matwise::stages
