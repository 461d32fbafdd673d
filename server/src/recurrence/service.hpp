#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "addresses/store.hpp"
#include "classes/service.hpp"
#include "db/database.hpp"
#include "http/context.hpp"
#include "recurrence/expansion.hpp"
#include "recurrence/store.hpp"
#include "sports/store.hpp"

// Who may see and do what with an academy's rules. Any validated member
// reads the rules and their stored sessions, and stores a session by opening
// it; owners and administrators write the rules and their automatic
// enrolment (professors read them); a rule's stored session is changed or
// canceled with the rights of the class itself. A rule of another academy
// answers not found.
namespace matwise::recurrence {

// A rule as the wire shows it.
struct RuleView {
  RuleRow row;
  std::optional<classes::Person> professor;
  std::vector<classes::Person> assistants;
  std::optional<addresses::Address> address;
  std::optional<sports::Sport> sport;  // named in the caller's language
};

// The create and update body, read; an update replaces every field.
struct RuleInput {
  std::string title, description;
  Frequency frequency = Frequency::weekly;
  int interval = 1;
  std::string start_date;  // stored UTC form
  Weekdays by_day;
  int duration_min = 60;
  // The last day: named as a day, or as an instant whose academy-local day counts.
  std::optional<util::Day> until_day;
  std::optional<std::string> until_instant;
  std::optional<std::int64_t> count, max_capacity, professor_id, address_id, sport_id;
  std::vector<std::int64_t> assistant_ids;
  std::vector<std::string> required_materials;
  std::optional<std::string> difficulty;
  bool need_subscription = false;
};

// The rule's pattern on its academy's calendar.
Pattern pattern_of(const RuleRow& r, const std::string& zone);

// `lang` names the rules' sports.
std::vector<RuleView> list(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                           const std::string& lang);
RuleView create(db::Database& db, const http::Caller& caller, std::int64_t academy_id, const RuleInput& in,
                const std::string& lang);
RuleView update(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id,
                const RuleInput& in, const std::string& lang);
void remove(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id);

std::vector<classes::ClassView> stored_classes(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                               std::int64_t rule_id);
// The session starting at `class_date` (stored UTC form; its academy-local
// day must be a session day of the rule), stored now or before.
classes::ClassView open(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id,
                        const std::string& class_date);
// Stores the session of that date (else the next one not started) and joins it.
void join(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id,
          const std::optional<std::string>& class_date);
classes::ClassView update_class(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                std::int64_t rule_id, std::int64_t class_id, const classes::Changes& changes);
void cancel_class(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id,
                  std::int64_t class_id, const std::string& reason);

std::vector<Enrolled> auto_enrolled(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                                    std::int64_t rule_id);
void add_auto_enrolled(db::Database& db, const http::Caller& caller, std::int64_t academy_id, std::int64_t rule_id,
                       const std::vector<std::int64_t>& user_ids);
void remove_auto_enrolled(db::Database& db, const http::Caller& caller, std::int64_t academy_id,
                          std::int64_t rule_id, std::int64_t user_id);

// The rule's session of a local day, stored with the rule's defaults,
// assistants and auto-enrolled members (within capacity) unless it is
// stored already. The day must be a session day.
classes::ClassRow store_occurrence(db::Connection& c, const RuleRow& r, const std::string& zone,
                                   const util::Day& day);

}  // namespace matwise::recurrence
