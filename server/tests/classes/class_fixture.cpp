/*
 * Implements the class helpers on top of MemberFixture. The constructor signs in an assistant so
 * assistant_id and its token are ready for every test. Classes and assistants are written straight
 * to the database in a transaction through the classes store, bypassing the API. row and
 * seats_taken read state back.
 */
#include "class_fixture.hpp"

#include "db/time.hpp"

namespace matwise::test {

ClassFixture::ClassFixture(TestServer& s) : MemberFixture(s) {
  // signed_in_student fills assistant_id through its reference parameter.
  assistant = signed_in_student("assistant@example.org", assistant_id);
}

std::int64_t ClassFixture::make_class(std::chrono::minutes from_now, std::optional<std::int64_t> capacity,
                                      const std::string& title) {
  classes::ClassRow k;
  k.academy_id = academy;
  k.title = title;
  // Now is truncated to whole seconds before from_now is added, then written as a UTC string.
  k.original_date = db::format_utc(std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()) + from_now);
  k.professor_id = professor_id;
  k.max_capacity = capacity;
  // The transaction answers the new class id from classes::insert.
  return server.db().transaction([&](db::Connection& c) { return classes::insert(c, k); });
}

std::int64_t ClassFixture::make_class_at(const std::string& start_utc, std::int64_t academy_id,
                                         const std::string& title) {
  classes::ClassRow k;
  k.academy_id = academy_id;
  k.title = title;
  k.original_date = start_utc;
  // Only classes of the fixture's academy get the professor. Others have none.
  if (academy_id == academy) k.professor_id = professor_id;
  return server.db().transaction([&](db::Connection& c) { return classes::insert(c, k); });
}

std::string ClassFixture::signed_in_student(const std::string& email, std::int64_t& id) {
  id = api.create_user(email);
  add_member(academy, id, "student");
  return api.session(email)["access_token"];
}

void ClassFixture::make_assistant(std::int64_t class_id, std::int64_t user_id) {
  // The class must exist, since the result of find is dereferenced.
  server.db().transaction([&](db::Connection& c) { classes::add_assistant(c, *classes::find(c, class_id), user_id); });
}

classes::ClassRow ClassFixture::row(std::int64_t id) const {
  return server.db().transaction([&](db::Connection& c) { return *classes::find(c, id); });
}

std::int64_t ClassFixture::seats_taken(std::int64_t class_id) const {
  // Canceled enrolments free their seat and are not counted.
  return server.db()
      .query_one("SELECT COUNT(*) AS n FROM class_enrollments WHERE class_id = ? AND enrollment_status <> 'canceled'",
                 {class_id})
      ->int64("n");
}

}  // namespace matwise::test
