/*
 * Test helpers that write rating data straight to the database: materials, class-to-material links
 * at a position, single rating rows, and a count of the ratings one user left for one material in
 * one class. The link and rating rows take their academy from the class row, so they match the
 * class even when it belongs to another academy.
 */
#include "rating_fixture.hpp"

#include "db/time.hpp"

namespace matwise::test {

RatingFixture::RatingFixture(TestServer& s) : AttendanceFixture(s) {}

// With no academy_id given, the material goes to the fixture's own academy.
std::int64_t RatingFixture::make_material(const std::string& title, std::optional<std::int64_t> academy_id) {
  return server.db()
      .query_one("INSERT INTO materials (academy_id, title, content) VALUES (?, ?, '') RETURNING id",
                 {academy_id.value_or(academy), title})
      ->int64("id");
}

void RatingFixture::link(std::int64_t class_id, std::int64_t material_id, int position) {
  // The academy is read from the class row rather than passed in.
  server.db().execute("INSERT INTO class_materials (academy_id, class_id, material_id, position) VALUES (?, ?, ?, ?)",
                      {row(class_id).academy_id, class_id, material_id, position});
}

void RatingFixture::rated(std::int64_t class_id, std::int64_t material_id, std::int64_t user_id,
                          const std::string& type, int score, const std::optional<std::string>& comment) {
  // One timestamp is used for both created_at and updated_at.
  const auto now = db::now_utc();
  server.db().execute(
      "INSERT INTO material_ratings (academy_id, class_id, material_id, user_id, rating_type, score, comment,"
      " created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {row(class_id).academy_id, class_id, material_id, user_id, type, score, comment, now, now});
}

std::int64_t RatingFixture::rating_rows(std::int64_t class_id, std::int64_t material_id, std::int64_t user_id) const {
  return server.db()
      .query_one("SELECT COUNT(*) AS n FROM material_ratings WHERE class_id = ? AND material_id = ? AND user_id = ?",
                 {class_id, material_id, user_id})
      ->int64("n");
}

}  // namespace matwise::test
