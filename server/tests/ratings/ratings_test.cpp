/*
 * Tests a student's own ratings of a class material, the rules that refuse a submission, and the
 * figures managers read per material, class, student and criterion. RatingsTest starts each test
 * with a class 26 hours ago and a material linked to it, with the fixture student seated as
 * attended, so that one user may rate. RatingFiguresTest adds an older class and an unrated
 * material. It writes eight rating rows from four students, and the expected averages below are
 * worked out from those rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rating_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Builds one submission entry. With no comment, the "comment" key is left out rather than sent as
// null. The score is json so tests can send fractions and strings.
json entry(const std::string& type, const json& score, const std::optional<std::string>& comment = std::nullopt) {
  json e{{"type", type}, {"score", score}};
  if (comment) e["comment"] = *comment;
  return e;
}

// Criterion -> {score, comment} of a "my rating" answer.
std::map<std::string, std::pair<int, json>> by_type(const json& data) {
  // Keyed by criterion, so the response order is lost here. The order is checked separately where
  // it matters. The comment stays json so that a null can be compared.
  std::map<std::string, std::pair<int, json>> out;
  for (const auto& r : data["ratings"]) out[r["type"].get<std::string>()] = {r["rating"]["score"].get<int>(), r["rating"]["comment"]};
  return out;
}

// klass and armbar are default member initializers and run after f is built, so they exist when
// SetUp links them.
class RatingsTest : public ::testing::Test {
 protected:
  TestServer server;
  RatingFixture f{server};
  std::int64_t klass = f.make_class(-26h);
  std::int64_t armbar = f.make_material("Clé de bras depuis la garde");

  void SetUp() override {
    f.link(klass, armbar);
    f.seat(klass, f.student_id, "booked", "attended");
  }
};

// Before any submission, reading one's own rating returns no criteria.
TEST_F(RatingsTest, ASubmissionUpsertsItsCriteriaAndKeepsTheOthers) {
  EXPECT_EQ(by_type(f.get(RatingFixture::ratings(klass, armbar), f.student).json()["data"]).size(), 0u);

  // Both entries carry the same comment. The "comments differ" case further down is refused with
  // 422, so the entries of one submission must share one comment.
  auto res = f.post(RatingFixture::ratings(klass, armbar), f.student,
                    json::array({entry("understanding", 4, "Bien expliqué"), entry("relevance", 5, "Bien expliqué")}));
  ASSERT_EQ(res.status, 200) << res.body;
  auto mine = by_type(res.json()["data"]);
  EXPECT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine["understanding"], std::make_pair(4, json("Bien expliqué")));
  // The answer lists criteria in the order of the submitted list.
  EXPECT_EQ(res.json()["data"]["ratings"][0]["type"], "understanding") << "criteria in list order";

  // Only difficulty, a new comment: the other scores stay, the comment is the rating's.
  res = f.post(RatingFixture::ratings(klass, armbar), f.student,
               json::array({entry("difficulty", 2, "  Revu au cours suivant "), entry("understanding", 3.0)}));
  ASSERT_EQ(res.status, 200) << res.body;
  // The second submission sent 3.0 and a padded comment. The score reads back as 3, and the
  // comment is trimmed and also applies to relevance, which was not resent.
  mine = by_type(f.get(RatingFixture::ratings(klass, armbar), f.student).json()["data"]);
  EXPECT_EQ(mine.size(), 3u);
  EXPECT_EQ(mine["understanding"], std::make_pair(3, json("Revu au cours suivant")));
  EXPECT_EQ(mine["relevance"], std::make_pair(5, json("Revu au cours suivant")));
  EXPECT_EQ(mine["difficulty"], std::make_pair(2, json("Revu au cours suivant")));

  // A blank comment clears it.
  ASSERT_EQ(f.post(RatingFixture::ratings(klass, armbar), f.student, json::array({entry("relevance", 4, " ")})).status,
            200);
  // The comment " " trims to empty. That clears the comment for every criterion, including
  // understanding, which was not in this submission.
  mine = by_type(f.get(RatingFixture::ratings(klass, armbar), f.student).json()["data"]);
  EXPECT_EQ(mine["relevance"], std::make_pair(4, json(nullptr)));
  EXPECT_EQ(mine["understanding"], std::make_pair(3, json(nullptr)));
  // Three criteria give three rows, so resubmitting a criterion updates its row instead of adding
  // one.
  EXPECT_EQ(f.rating_rows(klass, armbar, f.student_id), 3);

  // Another student's rating is his own.
  std::int64_t other_id = 0;
  const auto other = f.signed_in_student("other@example.org", other_id);
  // The other student has not rated, so his read shows none of the first student's criteria.
  EXPECT_TRUE(f.get(RatingFixture::ratings(klass, armbar), other).json()["data"]["ratings"].empty());
}

TEST_F(RatingsTest, OnlyAStudentPresentAtTheClassRatesOneOfItsMaterials) {
  const auto unlinked = f.make_material("Balayage ciseaux");
  const auto foreign_material = f.make_material("Autre académie", f.other_academy);
  const auto foreign_class = f.make_class_at("2024-05-01T18:00:00Z", f.other_academy, "Ailleurs");
  std::int64_t late_id = 0, absent_id = 0, booked_id = 0;
  const auto late = f.signed_in_student("late@example.org", late_id);
  const auto absent = f.signed_in_student("absent@example.org", absent_id);
  const auto booked = f.signed_in_student("booked@example.org", booked_id);
  f.seat(klass, late_id, "booked", "late");
  f.seat(klass, absent_id, "booked", "absent");
  // Seated with the default arguments, this student is treated as booked with attendance not yet
  // taken, as the "attendance not taken" case below names it.
  f.seat(klass, booked_id);
  const auto body = json::array({entry("relevance", 4)});

  struct Case {
    const char* what;
    std::string path;
    std::string token;
    int status;
    std::string message;
  };
  const std::string needs_attendance =
      "You can rate this material once the professor has validated your attendance.";
  // Members of the academy who are not present, or who name an unlinked material, get 403 with a
  // message. Anything outside the caller's academy, or an unknown class, gets 404. No token gets
  // 401.
  for (const auto& c : std::vector<Case>{
           {"late counts as present", RatingFixture::ratings(klass, armbar), late, 200, ""},
           {"absent", RatingFixture::ratings(klass, armbar), absent, 403, needs_attendance},
           {"attendance not taken", RatingFixture::ratings(klass, armbar), booked, 403, needs_attendance},
           {"not enrolled", RatingFixture::ratings(klass, armbar), f.assistant, 403, needs_attendance},
           {"material not in the class", RatingFixture::ratings(klass, unlinked), f.student, 403,
            "This material is not part of this class."},
           {"material of another academy", RatingFixture::ratings(klass, foreign_material), f.student, 404, ""},
           {"class of another academy", RatingFixture::ratings(foreign_class, foreign_material), f.student, 404, ""},
           {"no such class", RatingFixture::ratings(999999, armbar), f.student, 404, ""},
           {"outsider", RatingFixture::ratings(klass, armbar), f.outsider, 404, ""},
           {"owner of another academy", RatingFixture::ratings(klass, armbar), f.stranger_owner, 404, ""},
           {"signed out", RatingFixture::ratings(klass, armbar), "", 401, ""},
       }) {
    // ?lang=en fixes the language of the messages compared below.
    const auto res = f.post(c.path + "?lang=en", c.token, body);
    EXPECT_EQ(res.status, c.status) << c.what << ": " << res.body;
    // Cases with an empty message check only the status.
    if (!c.message.empty()) {
      EXPECT_EQ(res.json()["message"], c.message) << c.what;
    }
  }
  // None of the refused submissions stored a row. The late student's accepted one is left out of
  // this sum.
  EXPECT_EQ(f.rating_rows(klass, armbar, absent_id) + f.rating_rows(klass, armbar, booked_id) +
                f.rating_rows(klass, unlinked, f.student_id),
            0);
  // Reading back follows the same walls.
  EXPECT_EQ(f.get(RatingFixture::ratings(klass, foreign_material), f.student).status, 404);
  // Reads answer with the same 404s as writes for a foreign material or a foreign owner.
  EXPECT_EQ(f.get(RatingFixture::ratings(klass, armbar), f.stranger_owner).status, 404);
}

TEST_F(RatingsTest, ABrokenSubmissionIsRefusedFieldByFieldAndStoresNothing) {
  struct Case {
    const char* what;
    json body;
    std::string field;
  };
  // Each error is keyed by the path of the faulty field, with the entry index. A repeated
  // criterion is reported on the second entry ("ratings.1.type"), and so is a differing comment.
  for (const auto& c : std::vector<Case>{
           {"empty list", json::array(), "ratings"},
           {"not a list", json{{"type", "relevance"}, {"score", 3}}, "ratings"},
           {"no body", json(nullptr), "ratings"},
           {"entry not an object", json::array({4}), "ratings.0"},
           {"unknown criterion", json::array({entry("speed", 3)}), "ratings.0.type"},
           {"no criterion", json::array({json{{"score", 3}}}), "ratings.0.type"},
           {"criterion twice", json::array({entry("relevance", 3), entry("relevance", 4)}), "ratings.1.type"},
           {"score 0", json::array({entry("relevance", 0)}), "ratings.0.score"},
           {"score 6", json::array({entry("relevance", 6)}), "ratings.0.score"},
           {"half a star", json::array({entry("relevance", 3.5)}), "ratings.0.score"},
           {"score as text", json::array({entry("relevance", "4")}), "ratings.0.score"},
           {"no score", json::array({json{{"type", "relevance"}}}), "ratings.0.score"},
           {"comments differ",
            json::array({entry("relevance", 3, "Bien"), entry("execution", 4, "Moyen")}), "ratings.1.comment"},
       }) {
    const auto res = f.post(RatingFixture::ratings(klass, armbar) + "?lang=en", f.student, c.body);
    // ASSERT stops at the first case that is not refused, so the later cases are not run against
    // stored data.
    ASSERT_EQ(res.status, 422) << c.what << ": " << res.body;
    const auto errors = res.json()["errors"];
    EXPECT_TRUE(errors.contains(c.field)) << c.what << ": " << res.body;
  }
  const auto res = f.post(RatingFixture::ratings(klass, armbar) + "?lang=en", f.student, json::array());
  // errors.ratings is an array of messages, so a field can hold more than one message.
  EXPECT_EQ(res.json()["errors"]["ratings"][0], "Rate at least one criterion.");
  // After every refused submission, no rows exist for the student.
  EXPECT_EQ(f.rating_rows(klass, armbar, f.student_id), 0);
}

// Figures over a material rated in two classes by four students.
class RatingFiguresTest : public RatingsTest {
 protected:
  // Eight days back, so klass (26 h) is the newer of the two classes in the listings below.
  std::int64_t older = f.make_class(-24h * 8, std::nullopt, "Guard retention");
  std::int64_t untouched = f.make_material("Jamais noté");

  // The base SetUp runs first so the klass–armbar link and the student's seat exist. The rows
  // below are written directly, so their authors need no seat.
  void SetUp() override {
    RatingsTest::SetUp();
    f.link(older, armbar);
    // Linked at position 1 and never rated in the fixture, so it gives the empty overview.
    f.link(klass, untouched, 1);
    // In the latest class: élodie 1 and 1 (1.0), marc 2, 2, 3 (2.33…).
    f.rated(klass, armbar, f.elodie, "relevance", 1);
    f.rated(klass, armbar, f.elodie, "understanding", 1);
    f.rated(klass, armbar, f.marc, "understanding", 2, "Pas compris");
    f.rated(klass, armbar, f.marc, "relevance", 2, "Pas compris");
    f.rated(klass, armbar, f.marc, "difficulty", 3, "Pas compris");
    // In the older one: zoé 2 and 3 (exactly 2.5), léo 4 (4.0).
    f.rated(older, armbar, f.zoe, "understanding", 2);
    f.rated(older, armbar, f.zoe, "relevance", 3);
    f.rated(older, armbar, f.leo, "execution", 4);
  }
};

TEST_F(RatingFiguresTest, TheAcademyOverviewAndListsSumEveryRating) {
  auto res = f.get(f.material_ratings(armbar) + "/overview", f.owner);
  ASSERT_EQ(res.status, 200) << res.body;
  auto data = res.json()["data"];
  // Scores in klass sum to 1+1+2+2+3 = 9 and in older to 2+3+4 = 9, so the average is 18 over 8
  // rows, 2.25.
  EXPECT_DOUBLE_EQ(data["average"].get<double>(), 18.0 / 8);
  EXPECT_EQ(data["rating_count"], 8);
  // understanding 1, 2 and 2 give 5/3. relevance 1, 2 and 3 give 2.0. execution is only leo's 4
  // and difficulty only marc's 3.
  EXPECT_EQ(data["per_type"], json::parse(R"([{"type":"understanding","average":1.6666666666666667},
    {"type":"relevance","average":2.0},{"type":"execution","average":4.0},{"type":"difficulty","average":3.0}])"));

  // A professor may read the overview too. With no ratings the average is null, the count 0 and
  // per_type empty.
  data = f.get(f.material_ratings(untouched) + "/overview", f.professor).json()["data"];
  EXPECT_EQ(data, json::parse(R"({"average":null,"rating_count":0,"per_type":[]})"));

  // Only older's rows count here: 2+3+4 = 9 over 3 gives 3.0, with one row per criterion.
  data = f.get(RatingFixture::ratings(older, armbar) + "/list", f.professor).json()["data"];
  EXPECT_EQ(data, json::parse(R"({"average_score":3.0,"total_ratings":3,"ratings_by_type":[
    {"type":"understanding","count":1,"average":2.0},{"type":"relevance","count":1,"average":3.0},
    {"type":"execution","count":1,"average":4.0}]})"));
  data = f.get(RatingFixture::ratings(older, armbar) + "/average", f.professor).json()["data"];
  EXPECT_EQ(data, json::parse(R"({"average":3.0,"count":3})"));
  // At material level, both classes are counted: 8 rows.
  data = f.get(f.material_ratings(armbar) + "/average", f.owner).json()["data"];
  EXPECT_EQ(data["count"], 8);
  data = f.get(f.material_ratings(armbar) + "/list", f.owner).json()["data"];
  EXPECT_EQ(data["total_ratings"], 8);

  // Classes, newest first, paged on the server.
  res = f.get(f.material_ratings(armbar) + "/classes?page=1&limit=1", f.owner);
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["meta"]["total"], 2);
  ASSERT_EQ(res.json()["data"].size(), 1u);
  const auto first = res.json()["data"][0];
  EXPECT_EQ(first["class_id"], klass);
  EXPECT_EQ(first["title"], "Fundamentals");
  EXPECT_EQ(first["original_date"], f.row(klass).original_date);
  // klass holds five rows summing to 9, so its average is 9/5 = 1.8.
  EXPECT_EQ(first["rating_count"], 5);
  EXPECT_DOUBLE_EQ(first["average"].get<double>(), 9.0 / 5);
  res = f.get(f.material_ratings(armbar) + "/classes?page=2&limit=1", f.owner);
  EXPECT_EQ(res.json()["data"][0]["class_id"], older);

  // One class's ratings, student by student; one student's, class by class.
  data = f.get(f.material_ratings(armbar) + "/classes/" + std::to_string(klass) + "/students", f.owner)
             .json()["data"];
  // One row per rating, sorted by last name: Dupont's (marc) three rows come before Müller's
  // (élodie), whose rows start at index 3.
  ASSERT_EQ(data.size(), 5u);
  EXPECT_EQ(data[0], json({{"user_id", f.marc}, {"first_name", "Marc"}, {"last_name", "Dupont"},
                           {"rating_type", "understanding"}, {"score", 2}}));
  EXPECT_EQ(data[3]["user_id"], f.elodie) << "by last name";
  data = f.get(f.material_ratings(armbar) + "/users/" + std::to_string(f.zoe) + "/classes", f.owner).json()["data"];
  // Zoé rated two criteria, both in older, so both rows name that class.
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0]["class_id"], older);
  EXPECT_EQ(data[0]["class_title"], "Guard retention");
  EXPECT_EQ(data[1]["rating_type"], "relevance");
}

TEST_F(RatingFiguresTest, StudentsBelowTheThresholdComeFirstAndExactlyTwoAndAHalfIsNotFlagged) {
  // Per-student averages are élodie 1.0, marc 7/3 ≈ 2.33, zoé exactly 2.5 and léo 4.0. Flagged
  // students are those strictly below 2.5.
  const auto res = f.get(f.material_ratings(armbar) + "/users?page=1&limit=20", f.owner);
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["meta"]["total"], 4);
  std::vector<std::int64_t> order;
  std::vector<bool> flagged;
  const auto users = res.json()["data"];
  for (const auto& u : users) {
    order.push_back(u["user_id"].get<std::int64_t>());
    flagged.push_back(u["needs_attention"].get<bool>());
  }
  // The two flagged students come first. Among the unflagged, léo (4.0) precedes zoé (2.5).
  EXPECT_EQ(order, (std::vector<std::int64_t>{f.elodie, f.marc, f.leo, f.zoe}));
  EXPECT_EQ(flagged, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(res.json()["data"][3]["average"], 2.5);
  EXPECT_EQ(res.json()["data"][1]["rating_count"], 3);

  // Page 2 with limit 3 skips three users and holds only the fourth, zoé, so paging follows the
  // same order.
  const auto second = f.get(f.material_ratings(armbar) + "/users?page=2&limit=3", f.owner).json()["data"];
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["user_id"], f.zoe);
}

TEST_F(RatingFiguresTest, AClassSummaryGroupsEachStudentsCriteria) {
  // This rating is on another material of the same class, so the class-level figures below include
  // it.
  f.rated(klass, untouched, f.marc, "understanding", 5);
  auto data = f.get(RatingFixture::cls(klass) + "/ratings/average", f.professor).json()["data"];
  // klass now has armbar's 9 over 5 rows plus this 5: 14 over 6, about 2.33.
  EXPECT_EQ(data, json::parse(R"({"average":2.3333333333333335,"count":6})"));

  data = f.get(RatingFixture::cls(klass) + "/ratings/summary", f.professor).json()["data"];
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0]["student_id"], f.marc);
  EXPECT_EQ(data[0]["student_name"], "Marc Dupont");
  // Marc's understanding combines 2 on armbar and 5 on untouched: count 2, average 3.5. The
  // summary groups criteria across materials.
  EXPECT_EQ(data[0]["types"], json::parse(R"([{"type":"understanding","count":2,"average":3.5},
    {"type":"relevance","count":1,"average":2.0},{"type":"difficulty","count":1,"average":3.0}])"));
  // The student name is first name then last name.
  EXPECT_EQ(data[1]["student_name"], "Élodie Müller");

  data = f.get(RatingFixture::cls(klass) + "/students/" + std::to_string(f.marc) + "/ratings", f.professor).json()["data"];
  // Marc's three armbar rows plus his untouched one: armbar first, untouched last.
  ASSERT_EQ(data.size(), 4u);
  EXPECT_EQ(data[0]["material_title"], "Clé de bras depuis la garde");
  EXPECT_EQ(data[0]["comment"], "Pas compris");
  EXPECT_EQ(data[3]["material_id"], untouched);

  data = f.get(RatingFixture::cls(older) + "/ratings/average", f.owner).json()["data"];
  EXPECT_EQ(data["count"], 3);
  // For a class id that does not exist, the body has no "data" member.
  data = f.get(RatingFixture::cls(older + 1000) + "/ratings/average", f.owner).json();
  EXPECT_FALSE(data.contains("data"));
}

TEST_F(RatingFiguresTest, FiguresAreForTheAcademysManagersOnly) {
  // The student's own rating gives his ratings path one row to return.
  f.rated(klass, armbar, f.student_id, "relevance", 5);
  const auto foreign_class = f.make_class_at("2024-05-01T18:00:00Z", f.other_academy, "Ailleurs");
  const auto foreign_material = f.make_material("Autre académie", f.other_academy);
  const auto mine = RatingFixture::cls(klass) + "/students/" + std::to_string(f.student_id) + "/ratings";
  const auto marcs = RatingFixture::cls(klass) + "/students/" + std::to_string(f.marc) + "/ratings";
  struct Case {
    std::string path;
    std::string token;
    int status;
  };
  // A student gets 404, not 403, on the managers' figures, yet may read his own ratings. A
  // co-owner may read any student's. Other academies get 404, bad paging values get 400, and no
  // token gets 401.
  for (const auto& c : std::vector<Case>{
           {f.material_ratings(armbar) + "/overview", f.student, 404},
           {f.material_ratings(armbar) + "/users", f.student, 404},
           {f.material_ratings(armbar) + "/classes", f.student, 404},
           {RatingFixture::ratings(klass, armbar) + "/list", f.student, 404},
           {RatingFixture::cls(klass) + "/ratings/summary", f.student, 404},
           {RatingFixture::cls(klass) + "/ratings/average", f.student, 404},
           {marcs, f.student, 404},
           {mine, f.student, 200},
           {marcs, f.coowner, 200},
           {f.material_ratings(armbar) + "/overview", f.stranger_owner, 404},
           {f.material_ratings(armbar, f.other_academy) + "/overview", f.stranger_owner, 404},
           {f.material_ratings(foreign_material) + "/overview", f.owner, 404},
           {f.material_ratings(armbar) + "/classes/" + std::to_string(foreign_class) + "/students", f.owner, 404},
           {RatingFixture::cls(klass) + "/ratings/summary", f.stranger_owner, 404},
           {f.material_ratings(armbar) + "/users?limit=0", f.owner, 400},
           {f.material_ratings(armbar) + "/classes?page=x", f.owner, 400},
           {f.material_ratings(armbar) + "/overview", "", 401},
       }) {
    EXPECT_EQ(f.get(c.path, c.token).status, c.status) << c.path;
  }
  const auto own = f.get(mine, f.student).json()["data"];
  ASSERT_EQ(own.size(), 1u);
  // The student's path returns only his own row, not the fixture students' rows in the same class.
  EXPECT_EQ(own[0]["score"], 5);
}

}  // namespace
}  // namespace matwise::test
