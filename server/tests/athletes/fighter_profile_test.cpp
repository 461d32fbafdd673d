/*
 * Drives the two fighter stats endpoints, the technique lists and the tag weights, over ratings
 * written directly to the database. In SetUp the student rates five techniques across two
 * academies, and a professor adds ratings that must not change any result. The helpers insert
 * classes, materials linked to shared tags, and ratings. stats() builds each path, with an
 * optional academy part. read() fetches a path and returns its data, while ids() and weights()
 * flatten responses for comparison.
 */
#include <gtest/gtest.h>

#include <map>

#include "academies/academy_fixture.hpp"
#include "classes/store.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

// The student rates techniques in his academy and in a second one he also
// trains at; the fixture's owner manages him in the first only.
class FighterProfileTest : public ::testing::Test {
 protected:
  TestServer server;
  AcademyFixture f{server};
  std::int64_t second = 0, class_a1 = 0, class_a2 = 0, class_b = 0;
  std::int64_t armbar = 0, kimura = 0, scissor = 0, escape = 0, berimbolo = 0;
  std::string second_owner;

  void SetUp() override {
    f.api.create_user("second-owner@example.org");
    second_owner = f.api.session("second-owner@example.org")["access_token"].get<std::string>();
    second = f.approved_academy(second_owner, "Checkmat Porto");
    f.add_member(second, f.student_id, "student");
    // Ratings are stored per class, so each academy needs at least one class; the first academy
    // gets two so the armbar can be rated twice for relevance.
    class_a1 = make_class(f.academy, "2025-03-03T18:00:00.000Z");
    class_a2 = make_class(f.academy, "2025-03-10T18:00:00.000Z");
    class_b = make_class(second, "2025-03-05T18:00:00.000Z");

    // Tag names are the shared, lowercase names; the API returns them capitalised, as "Soumission"
    // and "Garde".
    armbar = material(f.academy, "Armbar from guard", {"soumission", "garde"});
    kimura = material(f.academy, "Kimura", {"soumission"});
    scissor = material(f.academy, "Scissor sweep", {"balayage"});
    escape = material(f.academy, "Hip escape", {"sortie"});
    berimbolo = material(second, "Berimbolo", {"garde"});

    // Relevance 5 then 4 (4.5) and understood: a top technique.
    rate(f.academy, class_a1, armbar, f.student_id, "relevance", 5);
    rate(f.academy, class_a2, armbar, f.student_id, "relevance", 4);
    rate(f.academy, class_a1, armbar, f.student_id, "understanding", 5);
    rate(f.academy, class_a1, armbar, f.student_id, "execution", 1);  // read by neither list
    // Suited but not understood.
    rate(f.academy, class_a1, kimura, f.student_id, "relevance", 4);
    rate(f.academy, class_a1, kimura, f.student_id, "understanding", 2);
    // Understood but not his game.
    rate(f.academy, class_a1, scissor, f.student_id, "relevance", 3);
    rate(f.academy, class_a1, scissor, f.student_id, "understanding", 5);
    // Never scored for relevance.
    rate(f.academy, class_a2, escape, f.student_id, "understanding", 4);
    // In the second academy: suited, understanding 3.
    rate(second, class_b, berimbolo, f.student_id, "relevance", 5);
    rate(second, class_b, berimbolo, f.student_id, "understanding", 3);
    // Someone else's scores change nothing.
    rate(f.academy, class_a1, armbar, f.professor_id, "relevance", 1);
    rate(f.academy, class_a1, scissor, f.professor_id, "relevance", 5);
  }

  // Inserts a bare class inside a transaction and returns the new id.
  std::int64_t make_class(std::int64_t academy, const std::string& start) {
    classes::ClassRow k;
    k.academy_id = academy;
    k.title = "Fundamentals";
    k.original_date = start;
    return server.db().transaction([&](db::Connection& c) { return classes::insert(c, k); });
  }

  std::int64_t material(std::int64_t academy, const std::string& title, const std::vector<std::string>& tags) {
    const auto id = server.db()
                        .query_one("INSERT INTO materials (academy_id, title) VALUES (?, ?) RETURNING id",
                                   {academy, title})
                        ->int64("id");
    // Positions count up from 0 in the given order, which is why the armbar's tags come back as
    // Soumission then Garde.
    std::int64_t position = 0;
    for (const auto& name : tags) {
      // The tag must already exist among the shared tags, since the result is dereferenced without
      // a check.
      const auto tag =
          server.db().query_one("SELECT id FROM tags WHERE academy_id IS NULL AND name = ?", {name})->int64("id");
      server.db().execute("INSERT INTO material_tags (academy_id, material_id, tag_id, position) VALUES (?, ?, ?, ?)",
                          {academy, id, tag, position++});
    }
    return id;
  }

  // Writes one rating row; several rows of the same type for one technique are averaged by the
  // endpoints, as the armbar's 4.5 shows.
  void rate(std::int64_t academy, std::int64_t cls, std::int64_t material, std::int64_t user, const std::string& type,
            int score) {
    server.db().execute(
        "INSERT INTO material_ratings (academy_id, class_id, material_id, user_id, rating_type, score) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {academy, cls, material, user, type, static_cast<std::int64_t>(score)});
  }

  // For example stats(7, "materials") gives "/api/users/7/stats/materials", and with academy 3 it
  // gives "/api/users/7/stats/academies/3/materials".
  static std::string stats(std::int64_t user, const std::string& what, std::optional<std::int64_t> academy = {}) {
    auto path = "/api/users/" + std::to_string(user) + "/stats/";
    if (academy) path += "academies/" + std::to_string(*academy) + "/";
    return path + what;
  }

  // On any status other than 200 it records the failure and returns null JSON, so the test goes on
  // with empty lists instead of stopping.
  json read(const std::string& path, const std::string& token) {
    const auto res = f.get(path, token);
    EXPECT_EQ(res.status, 200) << path << " " << res.body;
    return res.status == 200 ? res.json()["data"] : json();
  }

  // The material ids of a list, in order.
  static std::vector<std::int64_t> ids(const json& list) {
    std::vector<std::int64_t> out;
    for (const auto& t : list) out.push_back(t["material_id"].get<std::int64_t>());
    return out;
  }

  // tag label -> {weight, count}
  static std::map<std::string, std::pair<double, std::int64_t>> weights(const json& body) {
    std::map<std::string, std::pair<double, std::int64_t>> out;
    for (const auto& t : body["tags"]) {
      out[t["tag_label"].get<std::string>()] = {t["weight"].get<double>(), t["count"].get<std::int64_t>()};
    }
    return out;
  }
};

TEST_F(FighterProfileTest, TechniquesAreSortedByRelevanceAndUnderstanding) {
  const auto all = read(stats(f.student_id, "materials"), f.student);
  // Only the armbar has relevance and understanding both at 4 or above.
  EXPECT_EQ(ids(all["top_preferred"]), std::vector<std::int64_t>({armbar}));
  EXPECT_EQ(ids(all["need_work"]), std::vector<std::int64_t>({kimura, berimbolo}));  // weakest first
  // Ordered by relevance: berimbolo 5, armbar 4.5, kimura 4.
  EXPECT_EQ(ids(all["preferred"]), std::vector<std::int64_t>({berimbolo, armbar, kimura}));
  EXPECT_EQ(ids(all["non_preferred"]), std::vector<std::int64_t>({scissor, escape}));  // the unrated last

  EXPECT_EQ(all["top_preferred"][0], json({{"material_id", armbar},
                                           {"academy_id", f.academy},
                                           {"material_title", "Armbar from guard"},
                                           {"tags", {"Soumission", "Garde"}},
                                           {"relevance_score", 4.5},
                                           {"understanding_score", 5.0}}));
  EXPECT_EQ(all["non_preferred"][1]["relevance_score"], nullptr);
  EXPECT_EQ(all["non_preferred"][1]["understanding_score"], 4.0);
  // The berimbolo comes from the second academy, and each entry names the academy it belongs to.
  EXPECT_EQ(all["need_work"][1]["academy_id"], second);

  // One academy: the other's technique is left out.
  const auto first = read(stats(f.student_id, "materials", f.academy), f.student);
  // Restricted to the first academy, the berimbolo drops out of both lists.
  EXPECT_EQ(ids(first["need_work"]), std::vector<std::int64_t>({kimura}));
  EXPECT_EQ(ids(first["preferred"]), std::vector<std::int64_t>({armbar, kimura}));
  const auto other = read(stats(f.student_id, "materials", second), f.student);
  EXPECT_EQ(ids(other["preferred"]), std::vector<std::int64_t>({berimbolo}));
  // The second academy has no technique of low relevance, so non_preferred is empty.
  EXPECT_EQ(other["non_preferred"], json::array());

  // Somebody who rated nothing has four empty lists.
  const auto none = read(stats(f.owner_id, "materials"), f.owner);
  for (const auto* list : {"top_preferred", "need_work", "preferred", "non_preferred"}) {
    EXPECT_EQ(none[list], json::array()) << list;
  }
}

TEST_F(FighterProfileTest, TagsAreWeightedByTheRelevanceOfTheirTechniques) {
  // Garde: armbar 4.5 + berimbolo 5; Soumission: armbar 4.5 + kimura 4;
  // Balayage: scissor 3. Sortie's only technique was never scored for relevance.
  const auto all = read(stats(f.student_id, "relevance-tags"), f.student);
  ASSERT_EQ(all["tags"].size(), 3u) << all.dump();
  EXPECT_EQ(all["tags"][0]["tag_label"], "Garde");
  EXPECT_EQ(all["tags"][1]["tag_label"], "Soumission");
  EXPECT_EQ(all["tags"][2]["tag_label"], "Balayage");
  const auto w = weights(all);
  EXPECT_DOUBLE_EQ(w.at("Garde").first, 9.5);
  // The count is the number of the student's techniques carrying the tag.
  EXPECT_EQ(w.at("Garde").second, 2);
  EXPECT_DOUBLE_EQ(w.at("Soumission").first, 8.5);
  // Balayage is 3.0 and not 8.0, which shows the professor's relevance 5 for the scissor sweep is
  // ignored.
  EXPECT_DOUBLE_EQ(w.at("Balayage").first, 3.0);
  EXPECT_EQ(w.at("Balayage").second, 1);
  EXPECT_TRUE(all["tags"][0]["tag_id"].is_number_integer());

  const auto first = weights(read(stats(f.student_id, "relevance-tags", f.academy), f.student));
  // Within the first academy only the armbar carries Garde.
  EXPECT_DOUBLE_EQ(first.at("Garde").first, 4.5);
  EXPECT_EQ(first.at("Garde").second, 1);
  // Both Soumission techniques belong to the first academy, so the weight is the same as across
  // both academies.
  EXPECT_DOUBLE_EQ(first.at("Soumission").first, 8.5);
}

TEST_F(FighterProfileTest, ManagersSeeOnlyTheAcademiesTheyBelongTo) {
  // The first academy's staff see its techniques only, with or without the academy.
  for (const auto& token : {f.owner, f.professor}) {
    const auto all = read(stats(f.student_id, "materials"), token);
    EXPECT_EQ(ids(all["preferred"]), std::vector<std::int64_t>({armbar, kimura}));
    EXPECT_EQ(weights(read(stats(f.student_id, "relevance-tags"), token)).at("Garde").first, 4.5);
    EXPECT_EQ(ids(read(stats(f.student_id, "materials", f.academy), token)["preferred"]),
              std::vector<std::int64_t>({armbar, kimura}));
    // Asking for an academy the caller does not belong to answers 404, for both endpoints.
    EXPECT_EQ(f.get(stats(f.student_id, "materials", second), token).status, 404);
    EXPECT_EQ(f.get(stats(f.student_id, "relevance-tags", second), token).status, 404);
  }
  // The second academy's owner, through his academy.
  EXPECT_EQ(ids(read(stats(f.student_id, "materials", second), second_owner)["preferred"]),
            std::vector<std::int64_t>({berimbolo}));
  // The second owner is refused the first academy in the same way.
  EXPECT_EQ(f.get(stats(f.student_id, "materials", f.academy), second_owner).status, 404);
  // Administrators see everything.
  EXPECT_EQ(ids(read(stats(f.student_id, "materials"), f.admin)["preferred"]).size(), 3u);
  // A deleted or unknown academy is not found, even by the user himself.
  EXPECT_EQ(f.get(stats(f.student_id, "materials", 999999), f.student).status, 404);
  // Soft-deletes the second academy by setting deleted_at.
  server.db().execute("UPDATE academies SET deleted_at = CURRENT_TIMESTAMP WHERE id = ?", {second});
  // After the soft delete even an administrator gets 404 for that academy.
  EXPECT_EQ(f.get(stats(f.student_id, "materials", second), f.admin).status, 404);
  // The berimbolo also drops out of the student's list across all academies.
  EXPECT_EQ(ids(read(stats(f.student_id, "materials"), f.student)["preferred"]),
            std::vector<std::int64_t>({armbar, kimura}));
}

}  // namespace
}  // namespace matwise::test
