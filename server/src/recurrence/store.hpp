#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "classes/store.hpp"
#include "db/database.hpp"

// Recurrence rules, their assistants and auto-enrolled members in the
// database. Every read names the academy or starts from a rule already read
// through it.
namespace matwise::recurrence {

struct RuleRow {
  std::int64_t id = 0;
  std::int64_t academy_id = 0;
  std::string title, description;
  std::string frequency = "weekly";
  int interval = 1;
  std::string start_date;  // stored UTC form
  std::string by_day;      // "MO,WE"
  int duration_min = 60;
  std::optional<std::string> until_day;  // "YYYY-MM-DD", academy-local, inclusive
  std::optional<std::int64_t> count;
  std::optional<std::int64_t> max_capacity;
  std::optional<std::int64_t> professor_id, address_id, sport_id;
  std::string required_materials = "[]";
  std::optional<std::string> difficulty;
  bool need_subscription = false;
  std::string created_at, updated_at;
};

// An auto-enrolled member.
struct Enrolled {
  classes::Person person;
  std::string role, status;
};

std::optional<RuleRow> find(db::Connection& c, std::int64_t academy_id, std::int64_t id);
std::vector<RuleRow> list(db::Connection& c, std::int64_t academy_id);
std::int64_t insert(db::Connection& c, const RuleRow& r);
void update(db::Connection& c, const RuleRow& r);
// The rule goes, with its sessions that have not started (and their
// enrolments); sessions that have started stay, detached from it.
void remove(db::Connection& c, const RuleRow& r, const std::string& now);

// People of several rules, one query per kind.
std::map<std::int64_t, classes::Person> people(db::Connection& c, const std::vector<std::int64_t>& user_ids);
std::map<std::int64_t, std::vector<classes::Person>> assistants(db::Connection& c,
                                                                const std::vector<std::int64_t>& rule_ids);
std::vector<std::int64_t> assistant_ids(db::Connection& c, std::int64_t rule_id);
void set_assistants(db::Connection& c, const RuleRow& r, const std::vector<std::int64_t>& user_ids);

std::vector<Enrolled> auto_enrolled(db::Connection& c, const RuleRow& r);
// Those still validated or managed members, in the order they were added.
std::vector<std::int64_t> auto_enrolled_ids(db::Connection& c, std::int64_t rule_id);
void add_auto_enrolled(db::Connection& c, const RuleRow& r, std::int64_t user_id);
void remove_auto_enrolled(db::Connection& c, std::int64_t rule_id, std::int64_t user_id);

// The rule's stored sessions that have not started by `now`, canceled ones included.
std::vector<classes::ClassRow> upcoming_classes(db::Connection& c, std::int64_t rule_id, const std::string& now);
// Cancels the member's automatic enrolments in the rule's sessions that have not started.
void cancel_auto_enrolments(db::Connection& c, std::int64_t rule_id, std::int64_t user_id, const std::string& now);

}  // namespace matwise::recurrence
