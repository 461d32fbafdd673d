/*
 * Builds the JSON for a class and its people, notes and videos, drawing on the materials,
 * addresses and file-store helpers. to_json takes a ClassView holding the class row, its loaded
 * details, the viewer and whether the viewer is staff. It writes people in both camelCase and
 * snake_case keys, and adds contact, condition, notes and cancel reason only for staff. Optional
 * fields come out as JSON null when empty, so every key is always present.
 */
#include "classes/json.hpp"

#include <chrono>

#include "addresses/json.hpp"
#include "db/time.hpp"
#include "files/file_store.hpp"
#include "materials/json.hpp"

namespace matwise::classes {
namespace {

using nlohmann::json;

// Anything that tests false, such as an empty optional, becomes JSON null instead of being
// dereferenced.
json opt(const auto& v) { return v ? json(*v) : json(nullptr); }

// The stored picture key is turned into a public URL by files::file_url, or null when there is no
// picture.
json picture(const Person& p) { return p.picture_key ? json(files::file_url(*p.picture_key)) : json(nullptr); }

// Both spellings: the class screens read camelCase, older lists snake_case.
json person_json(const Person& p) {
  return {{"id", p.id},
          {"firstName", p.first_name},
          {"lastName", p.last_name},
          {"first_name", p.first_name},
          {"last_name", p.last_name},
          {"profilePictureUrl", picture(p)},
          {"beltColor", opt(p.belt_color)},
          {"belt_color", opt(p.belt_color)}};
}

// Email and condition fields appear only in the staff view; other viewers get the common person
// fields.
json student_json(const Person& p, bool staff_view) {
  auto j = person_json(p);
  if (staff_view) {
    j["email"] = opt(p.email);
    j["condition"] = opt(p.condition);
    j["condition_description"] = opt(p.condition_description);
  }
  return j;
}

std::string end_of(const ClassRow& k) {
  const auto start = db::parse_utc(k.event_start());
  // The end is start plus duration, for example 10:00 plus 90 minutes gives 11:30; a start that
  // does not parse is echoed unchanged.
  return start ? db::format_utc(*start + std::chrono::minutes(k.duration_min)) : k.event_start();
}

}  // namespace

json assistant_json(const Person& p) {
  auto j = person_json(p);
  // userId repeats id under the key the assistant screens read.
  j["userId"] = p.id;
  return j;
}

json note_json(const Note& n) {
  return {{"id", n.id},
          {"notes", n.notes},
          {"createdById", n.created_by},
          {"updatedById", n.updated_by},
          {"createdBy", {{"firstName", n.author_first_name}, {"lastName", n.author_last_name}}}};
}

json video_json(const Video& v) { return {{"id", v.id}, {"title", v.title}, {"url", v.url}}; }

json to_json(const ClassView& view) {
  const auto& k = view.row;
  const auto& d = view.details;
  json students = json::array(), student_classes = json::array(), assistants = json::array();
  json enrollment_status = nullptr;
  for (const auto& e : d.enrollments) {
    // The viewer's status is taken before canceled entries are skipped, so a viewer who canceled
    // still sees "canceled" and is_enrolled comes out false.
    if (e.person.id == view.viewer) enrollment_status = e.wire_status();
    if (e.enrollment_status == "canceled") continue;
    students.push_back(student_json(e.person, view.staff_view));
    student_classes.push_back({{"student", {{"id", e.person.id}}}, {"status", e.wire_status()}});
  }
  for (const auto& a : d.assistants) assistants.push_back(person_json(a));
  // A member status supplied with the view overrides whatever the enrollment list said.
  if (view.member_status) enrollment_status = *view.member_status;
  json teaching = json::array(), material_tags = json::array();
  for (const auto& m : d.teaching.materials) teaching.push_back(materials::summary_json(m));
  for (const auto& t : d.teaching.tags) material_tags.push_back(materials::class_tag_json(t));
  json videos = json::array();
  for (const auto& v : d.videos) videos.push_back(video_json(v));
  // Parsing with exceptions off gives a discarded value for bad text, which is not an array and so
  // becomes an empty list.
  json required = json::parse(k.required_materials, nullptr, false);
  if (!required.is_array()) required = json::array();
  json j = {
      {"id", k.id},
      {"academy_id", k.academy_id},
      {"title", k.title},
      {"description", k.description},
      {"status", k.status},
      {"original_date", k.original_date},
      {"actual_date", opt(k.actual_date)},
      {"start_time", k.event_start()},
      {"end_time", end_of(k)},
      {"duration_min", k.duration_min},
      {"recurrence_rule_id", opt(k.recurrence_rule_id)},
      {"professor_id", opt(k.professor_id)},
      {"professor", d.professor ? person_json(*d.professor) : json(nullptr)},
      {"professors", d.professor ? json::array({person_json(*d.professor)}) : json::array()},
      {"assistants", assistants},
      {"students", students},
      {"student_classes", student_classes},
      {"participants_count", students.size()},
      {"materials_count", teaching.size()},
      {"materials", teaching},
      {"material_tags", material_tags},
      {"average_rating", opt(d.teaching.average_rating)},
      {"videos", videos},
      {"address_id", opt(k.address_id)},
      {"address", d.address ? addresses::to_json(*d.address) : json(nullptr)},
      {"max_capacity", opt(k.max_capacity)},
      {"required_materials", required},
      {"difficulty", opt(k.difficulty)},
      {"sport_id", opt(k.sport_id)},
      {"need_subscription", k.need_subscription},
      {"is_enrolled", !enrollment_status.is_null() && enrollment_status != "canceled"},
      {"enrollment_status", enrollment_status},
      {"need_rating", view.need_rating},
  };
  // Notes and the cancel reason are kept from non-staff viewers.
  if (view.staff_view) {
    json notes = json::array();
    for (const auto& n : d.notes) notes.push_back(note_json(n));
    j["notes"] = notes;
    j["cancel_reason"] = opt(k.cancel_reason);
  }
  return j;
}

}  // namespace matwise::classes
