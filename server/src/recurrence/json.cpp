/*
 * Builds the JSON answers for recurrence rules and their auto-enrolled members. to_json merges a
 * rule's stored row with the professor, assistants, address and sport already loaded into its
 * RuleView. enrolled_json gives each auto-enrolled person a single role entry for the academy
 * passed in. Absent optional values become JSON null.
 */
#include "recurrence/json.hpp"

#include "addresses/json.hpp"
#include "classes/json.hpp"
#include "files/file_store.hpp"

namespace matwise::recurrence {
namespace {

using nlohmann::json;

// An empty optional becomes null; otherwise the value is converted to JSON.
json opt(const auto& v) { return v ? json(*v) : json(nullptr); }

json picture(const classes::Person& p) {
  return p.picture_key ? json(files::file_url(*p.picture_key)) : json(nullptr);
}

// Raises the first letter by ASCII offset, turning "student" into "Student". An empty role is
// returned unchanged.
std::string capitalised(std::string role) {
  if (!role.empty()) role[0] = static_cast<char>(role[0] - 'a' + 'A');
  return role;
}

}  // namespace

json to_json(const RuleView& v) {
  const auto& r = v.row;
  json helpers = json::array(), helper_ids = json::array();
  for (const auto& a : v.assistants) {
    helpers.push_back(classes::assistant_json(a));
    helper_ids.push_back(a.id);
  }
  json professor = nullptr;
  if (v.professor) {
    const auto& p = *v.professor;
    professor = {{"id", p.id},
                 {"firstName", p.first_name},
                 {"lastName", p.last_name},
                 {"name", p.first_name + " " + p.last_name},
                 {"profilePictureUrl", picture(p)}};
  }
  // The stored materials text is parsed without exceptions. Anything that is not an array, a parse
  // failure included, is answered as an empty list.
  json required = json::parse(r.required_materials, nullptr, false);
  if (!required.is_array()) required = json::array();
  return {
      {"id", r.id},
      {"academy_id", r.academy_id},
      {"title", r.title},
      {"description", r.description},
      {"frequency", r.frequency},
      {"interval", r.interval},
      {"start_date", r.start_date},
      {"by_day", by_day_json(by_day_from_text(r.by_day))},
      {"duration_min", r.duration_min},
      {"until", opt(r.until_day)},
      {"count", opt(r.count)},
      {"max_capacity", opt(r.max_capacity)},
      {"professor_id", opt(r.professor_id)},
      {"professor", professor},
      {"assistants", helpers},
      {"assistant_ids", helper_ids},
      {"address_id", opt(r.address_id)},
      {"address", v.address ? addresses::to_json(*v.address) : json(nullptr)},
      {"required_materials", required},
      {"difficulty", opt(r.difficulty)},
      {"need_subscription", r.need_subscription},
      {"sport_id", opt(r.sport_id)},
      {"sport", v.sport ? json{{"id", v.sport->id}, {"name", v.sport->name}, {"slug", v.sport->slug}} : json(nullptr)},
      {"created_at", r.created_at},
      {"updated_at", r.updated_at},
  };
}

json enrolled_json(const Enrolled& e, std::int64_t academy_id) {
  const auto& p = e.person;
  return {{"id", p.id},
          {"firstName", p.first_name},
          {"lastName", p.last_name},
          {"profilePictureUrl", picture(p)},
          {"beltColor", opt(p.belt_color)},
          {"role", capitalised(e.role)},
          {"user_roles",
           json::array({{{"academy_id", academy_id}, {"user_id", p.id}, {"role", e.role}, {"status", e.status}}})}};
}

}  // namespace matwise::recurrence
