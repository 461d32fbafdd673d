/*
 * Covers QR check-in end to end. Staff generate a token for a class, students post it to the
 * validate endpoint, and the server records the check-in and counts the scans. Tokens last a
 * chosen time, only the latest token per class stays active, and deletion goes through the class's
 * own path. Each refusal is checked for its status, its error code and its message in English and,
 * where a fragment is given, in French. The helpers generate tokens as the professor, validate
 * with a lang parameter, and read the scan counter straight from the database.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attendance_fixture.hpp"
#include "db/time.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class QrCheckInTest : public ::testing::Test {
 protected:
  TestServer server;
  AttendanceFixture f{server};

  json generate(std::int64_t class_id, const json& body = json::object()) {
    const auto res = f.post(AttendanceFixture::qr(class_id), f.professor, body);
    // Uses EXPECT because gtest's ASSERT macros only work in functions returning void.
    EXPECT_EQ(res.status, 200) << res.body;
    return res.json()["data"];
  }
  HttpResponse validate(const std::string& token, const std::string& as, const std::string& lang = "en") {
    return f.post("/api/classes/attendance/validate?lang=" + lang, as, {{"token", token}});
  }
  std::int64_t usage(std::int64_t token_id) {
    return server.db().query_one("SELECT usage_count FROM qr_attendance_tokens WHERE id = ?", {token_id})->int64("usage_count");
  }
};

TEST_F(QrCheckInTest, TokensLastTheirChosenTimeAndOneIsActivePerClass) {
  // The class starts in ten minutes, inside the check-in window, so its tokens can be used.
  const auto id = f.make_class(10min);
  for (const auto& [body, minutes] : std::vector<std::pair<json, int>>{
           {json::object(), 10}, {{{"expires_in_minutes", 20}}, 20}, {{{"expires_in_minutes", 30}}, 30}}) {
    const auto before = std::chrono::system_clock::now();
    const auto t = generate(id, body);
    const auto expires = *db::parse_utc(t["expires_at"].get<std::string>());
    // The expiry must fall between the call's start plus the lifetime, less one second of slack,
    // and the call's end plus the lifetime.
    EXPECT_GE(expires, before + std::chrono::minutes(minutes) - 1s) << body;
    EXPECT_LE(expires, std::chrono::system_clock::now() + std::chrono::minutes(minutes)) << body;
  }
  // 15 is refused even though it lies between accepted values, and so are a numeric string and
  // zero, so not every number in range passes.
  for (const auto& bad : {json{{"expires_in_minutes", 15}}, json{{"expires_in_minutes", "10"}},
                          json{{"expires_in_minutes", 0}}}) {
    const auto res = f.post(AttendanceFixture::qr(id), f.professor, bad);
    EXPECT_EQ(res.status, 400) << bad;
    EXPECT_TRUE(res.json()["errors"].contains("expires_in_minutes")) << res.body;
  }

  const auto first = generate(id);
  const std::string token = first["token"];
  // Expects 43 characters from the URL-safe base64 alphabet, with no padding.
  EXPECT_EQ(token.size(), 43u);
  EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  // The QR link points at the web app's validation page, with the token in the query string.
  EXPECT_EQ(first["qr_url"], server.settings().web_app_url + "/validate-attendance?token=" + token);
  EXPECT_EQ(first["usage_count"], 0);
  EXPECT_EQ(first["class_id"], id);

  // A new token replaces the old one, which no longer checks anybody in.
  const auto second = generate(id, {{"expires_in_minutes", 20}});
  const auto active = f.get(AttendanceFixture::qr(id), f.owner).json()["data"];
  EXPECT_EQ(active["has_active_token"], true);
  EXPECT_EQ(active["token"]["token_id"], second["token_id"]);
  // Replacement deactivates the old token, so exactly one row for the class lacks deactivated_at.
  EXPECT_EQ(server.db().query_one("SELECT COUNT(*) AS n FROM qr_attendance_tokens WHERE class_id = ? AND"
                                  " deactivated_at IS NULL", {id})->int64("n"), 1);
  // The student is enrolled first so that the 404 can only come from the old token being inactive.
  f.seat(id, f.student_id);
  EXPECT_EQ(validate(token, f.student).status, 404);

  // Another class's path does not reach the token; its own does.
  const auto other = f.make_class(10min);
  const auto second_id = std::to_string(second["token_id"].get<std::int64_t>());
  // Deleting through another class's path misses the token, a student is refused, and the
  // professor succeeds with 204, after which no token is active.
  EXPECT_EQ(f.del(AttendanceFixture::qr(other) + "/" + second_id, f.professor).status, 404);
  EXPECT_EQ(f.del(AttendanceFixture::qr(id) + "/" + second_id, f.student).status, 403);
  EXPECT_EQ(f.del(AttendanceFixture::qr(id) + "/" + second_id, f.professor).status, 204);
  EXPECT_EQ(f.get(AttendanceFixture::qr(id), f.professor).json()["data"],
            json({{"has_active_token", false}, {"token", nullptr}}));
  // A deleted token checks nobody in.
  EXPECT_EQ(validate(second["token"], f.student).status, 404);
}

TEST_F(QrCheckInTest, AStudentChecksInOnce) {
  // Starts in 20 minutes, inside the half hour before a class when check-in is already open.
  const auto id = f.make_class(20min, std::nullopt, "Open mat");
  f.seat(id, f.student_id);
  f.make_assistant(id, f.assistant_id);
  // An assistant of the class may show the code.
  const auto res = f.post(AttendanceFixture::qr(id), f.assistant, json::object());
  ASSERT_EQ(res.status, 200) << res.body;
  const auto t = res.json()["data"];
  // The enrolled student may not generate a code.
  EXPECT_EQ(f.post(AttendanceFixture::qr(id), f.student, json::object()).status, 403);

  const auto done = validate(t["token"], f.student);
  ASSERT_EQ(done.status, 200) << done.body;
  EXPECT_EQ(done.json()["data"]["class_id"], id);
  EXPECT_EQ(done.json()["data"]["class_title"], "Open mat");
  EXPECT_FALSE(done.json()["data"]["message"].get<std::string>().empty());
  const auto entry = server.db().query_one(
      "SELECT attendance_status, marked_via, marked_at FROM class_enrollments WHERE class_id = ? AND user_id = ?",
      {id, f.student_id});
  EXPECT_EQ(entry->text("attendance_status"), "attended");
  EXPECT_EQ(entry->text("marked_via"), "qr");
  const auto token = f.get(AttendanceFixture::qr(id), f.professor).json()["data"]["token"];
  EXPECT_EQ(token["usage_count"], 1);
  EXPECT_TRUE(token["last_scan_at"].is_string());

  // A second scan is refused as already validated and does not move the counter.
  const auto again = validate(t["token"], f.student);
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(again.json()["error"]["code"], "already_validated");
  EXPECT_EQ(usage(t["token_id"]), 1);
}

TEST_F(QrCheckInTest, EachRefusalHasItsCodeAndWording) {
  std::int64_t late_id = 0, left_id = 0;
  const auto late_student = f.signed_in_student("late@example.org", late_id);
  const auto leaver = f.signed_in_student("leaver@example.org", left_id);
  // Started ten minutes ago, so its token is inside the window; it gathers one enrolment for each
  // refusal case.
  const auto now_class = f.make_class(-10min);
  // Already marked late by staff, so his scan counts as already validated.
  f.seat(now_class, f.student_id, "booked", "late");
  // Marked absent, which does not block a later check-in.
  f.seat(now_class, late_id, "booked", "absent");
  f.seat(now_class, left_id, "canceled");
  // Enrolled although the membership awaits approval, so the scan is refused as not enrolled.
  f.seat(now_class, f.pending_id);
  const auto current = generate(now_class)["token"].get<std::string>();

  const auto expired_class = f.make_class(5min);
  f.seat(expired_class, f.student_id);
  const auto expired = generate(expired_class);
  // Moves the token's expiry a minute into the past instead of waiting for it.
  server.db().execute("UPDATE qr_attendance_tokens SET expires_at = ? WHERE id = ?",
                      {db::format_utc(std::chrono::system_clock::now() - 1min), expired["token_id"].get<std::int64_t>()});

  const auto canceled_class = f.make_class(5min);
  f.seat(canceled_class, f.student_id);
  const auto canceled = generate(canceled_class)["token"].get<std::string>();
  f.cancel_class(canceled_class);

  // Starts in 45 minutes, 15 more than the half hour of early check-in allows.
  const auto early_class = f.make_class(45min);
  f.seat(early_class, f.student_id);
  const auto early = generate(early_class)["token"].get<std::string>();
  // Ended 40 minutes ago: 60 minutes long, started 100 minutes ago.
  const auto ended_class = f.make_class(-100min);
  f.seat(ended_class, f.student_id);
  // With 30 minutes allowed after the end, this window closed 10 minutes ago; generation still
  // succeeds, and only validation refuses.
  const auto ended = generate(ended_class)["token"].get<std::string>();

  struct Case {
    const char* name;
    std::string token, as;
    int status;
    const char* code;
    const char* english, *french;
  };
  // Cases with a null French fragment check only the English message. The assistant is a member
  // but is not enrolled in this class, and he shares the not_enrolled code with outsiders and
  // pending members.
  for (const auto& c : std::vector<Case>{
           {"unknown token", std::string(43, 'A'), f.student, 404, "qr_token_not_found", "not found", "introuvable"},
           {"expired token", expired["token"], f.student, 410, "qr_token_expired", "expired", nullptr},
           {"canceled class", canceled, f.student, 409, "class_canceled", "canceled", nullptr},
           {"too early", early, f.student, 409, "outside_class_window", "window", "temps"},
           {"too late", ended, f.student, 409, "outside_class_window", "window", "temps"},
           {"not enrolled", current, f.assistant, 403, "not_enrolled", "not enrolled", "inscrit"},
           {"not a member", current, f.outsider, 403, "not_enrolled", "not enrolled", "inscrit"},
           {"membership not validated", current, f.pending, 403, "not_enrolled", "not enrolled", "inscrit"},
           {"enrolment canceled", current, leaver, 403, "enrollment_canceled", "canceled", nullptr},
           {"already late", current, f.student, 409, "already_validated", "already", nullptr},
       }) {
    const auto res = validate(c.token, c.as);
    EXPECT_EQ(res.status, c.status) << c.name;
    EXPECT_EQ(res.json()["error"]["code"], c.code) << c.name;
    EXPECT_NE(res.json()["message"].get<std::string>().find(c.english), std::string::npos) << c.name << res.body;
    if (c.french) {
      const auto fr = validate(c.token, c.as, "fr").json()["message"].get<std::string>();
      EXPECT_NE(fr.find(c.french), std::string::npos) << c.name << " " << fr;
    }
  }
  // The leaver's canceled enrolment was not revived by his refused scan.
  EXPECT_EQ(f.attendance_of(now_class, left_id), std::nullopt);
  // Absent until now, he may still check in.
  EXPECT_EQ(validate(current, late_student).status, 200);
  EXPECT_EQ(f.attendance_of(now_class, late_id), "attended");
  // An empty token fails request validation with 400 instead of reaching the lookup.
  EXPECT_EQ(validate("", f.student).status, 400);
}

}  // namespace
}  // namespace matwise::test
