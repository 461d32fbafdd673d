#include "material_fixture.hpp"

#include <gtest/gtest.h>

#include "classes/store.hpp"
#include "materials/store.hpp"

namespace matwise::test {

MaterialFixture::MaterialFixture(TestServer& s) : ClassFixture(s) {
  stranger = api.session("stranger@example.org")["access_token"];
}

std::int64_t MaterialFixture::system_tag(const std::string& name) const {
  return server.db().query_one("SELECT id FROM tags WHERE academy_id IS NULL AND name = ?", {name})->int64("id");
}

std::int64_t MaterialFixture::make_tag(std::int64_t academy_id, const std::string& label, const std::string& name) {
  materials::TagRow t;
  t.academy_id = academy_id;
  t.label = label;
  t.name = name;
  return server.db().transaction([&](db::Connection& c) { return materials::insert_tag(c, t); });
}

std::int64_t MaterialFixture::make_material(std::int64_t academy_id, const std::string& title,
                                            const std::vector<std::int64_t>& tags) {
  return server.db().transaction([&](db::Connection& c) {
    materials::MaterialRow m;
    m.academy_id = academy_id;
    m.title = title;
    m.content = "Step by step.";
    const auto id = materials::insert_material(c, m);
    materials::replace_material_tags(c, academy_id, id, tags);
    return id;
  });
}

void MaterialFixture::link(std::int64_t class_id, std::int64_t material_id) {
  server.db().execute(
      "INSERT INTO class_materials (academy_id, class_id, material_id, position)"
      " SELECT academy_id, id, CAST(? AS BIGINT), 0 FROM classes WHERE id = ?",
      {material_id, class_id});
}

void MaterialFixture::seat(std::int64_t class_id, std::int64_t user_id, const char* attendance) {
  server.db().transaction([&](db::Connection& c) {
    classes::enroll(c, *classes::find(c, class_id), user_id, "staff", std::nullopt);
    if (attendance) {
      c.execute("UPDATE class_enrollments SET attendance_status = ? WHERE class_id = ? AND user_id = ?",
                {attendance, class_id, user_id});
    }
  });
}

void MaterialFixture::rate(std::int64_t class_id, std::int64_t material_id, std::int64_t user_id, int score,
                           const std::string& type) {
  server.db().execute(
      "INSERT INTO material_ratings (academy_id, class_id, material_id, user_id, rating_type, score)"
      " SELECT academy_id, id, CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS TEXT), CAST(? AS INTEGER)"
      " FROM classes WHERE id = ?",
      {material_id, user_id, type, score, class_id});
}

nlohmann::json MaterialFixture::body() const {
  return {{"title", "Triangle from closed guard"},
          {"content", "Break the posture, control one arm, angle out."},
          {"material_tag_ids", {system_tag("garde"), system_tag("soumission")}},
          {"youtube_link", "youtu.be/dQw4w9WgXcQ"},
          {"web_link", "example.org/triangle"}};
}

std::int64_t MaterialFixture::count(const std::string& sql, const db::Params& params) const {
  return server.db().query_one(sql, params)->int64("n");
}

}  // namespace matwise::test
