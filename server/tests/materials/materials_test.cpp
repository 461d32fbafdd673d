/*
 * End-to-end tests of the material library, driven through a test server. Each test builds a
 * TestServer and a MaterialFixture over it. It seeds rows straight into the database with the
 * fixture's tag, material, link, seat and rate helpers. Then it calls the HTTP routes with each
 * role's token and checks statuses, response bodies and raw row counts. The data helper unwraps
 * the data member of the response envelope, so every check after it reads the payload directly.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "material_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class MaterialsTest : public ::testing::Test {
 protected:
  // Declared before f because members are built in declaration order and f takes this server by
  // reference in its constructor.
  TestServer server;
  MaterialFixture f{server};

  // Records a failure when the status differs and then returns a null json instead of reading
  // data, so later checks fail on the mismatch rather than throwing on a body with no data member.
  static json data(const HttpResponse& res, int status = 200) {
    EXPECT_EQ(res.status, status) << res.body;
    return res.status == status ? res.json()["data"] : json();
  }
  // Keeps the labels in response order, so ordering checks can compare plain string vectors.
  static std::vector<std::string> labels(const json& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t["label"]);
    return out;
  }
  // Keeps the ids in response order, so list and filter results can be compared to an expected
  // sequence.
  static std::vector<std::int64_t> ids(const json& list) {
    std::vector<std::int64_t> out;
    for (const auto& m : list) out.push_back(m["id"]);
    return out;
  }
};

// The access matrix: academy members read, the owner and the professor write, a student gets 403
// on writes, and anyone without a validated membership here gets 404 on both reads and writes.
TEST_F(MaterialsTest, MembersReadManagersWriteOthersSeeNothing) {
  const auto own_tag = f.make_tag(f.academy, "Lockdown", "lockdown");
  const auto mine = f.make_material(f.academy, "Lockdown basics", {own_tag});
  const auto elsewhere_tag = f.make_tag(f.other_academy, "Elsewhere", "elsewhere");
  const auto elsewhere = f.make_material(f.other_academy, "Their material", {elsewhere_tag});

  // Every one of these four tokens can read the list, a single material and the tags.
  for (const auto* token : {&f.owner, &f.professor, &f.student, &f.admin}) {
    EXPECT_EQ(f.get(f.materials(), *token).status, 200);
    EXPECT_EQ(f.get(f.material(mine), *token).status, 200);
    EXPECT_EQ(f.get(f.tags(), *token).status, 200);
  }
  // Another academy's records do not exist here, even for its own owner.
  EXPECT_EQ(f.get(f.material(elsewhere), f.owner).status, 404);
  EXPECT_EQ(f.put(f.material(elsewhere), f.owner, f.body()).status, 404);
  EXPECT_EQ(f.put(f.tag(elsewhere_tag), f.owner, {{"label", "Mine now"}}).status, 404);
  EXPECT_EQ(f.del(f.tag(elsewhere_tag), f.owner).status, 404);

  struct Case {
    const char* who;
    std::string token;
    int read, write;
  };
  // read is the expected status for the three GETs, and write is the expected status for every
  // POST, PUT and DELETE on materials and tags. A pending member, an outsider and both users of
  // the other academy all get 404, not 403.
  for (const auto& c : std::vector<Case>{{"student", f.student, 200, 403},
                                         {"member waiting for approval", f.pending, 404, 404},
                                         {"outsider", f.outsider, 404, 404},
                                         {"other academy's owner", f.stranger_owner, 404, 404},
                                         {"other academy's student", f.stranger, 404, 404}}) {
    // Tags each failure with the caller's description, because the same assertions repeat for
    // every case.
    SCOPED_TRACE(c.who);
    EXPECT_EQ(f.get(f.materials(), c.token).status, c.read);
    EXPECT_EQ(f.get(f.material(mine), c.token).status, c.read);
    EXPECT_EQ(f.get(f.tags(), c.token).status, c.read);
    EXPECT_EQ(f.post(f.materials(), c.token, f.body()).status, c.write);
    EXPECT_EQ(f.put(f.material(mine), c.token, f.body()).status, c.write);
    EXPECT_EQ(f.del(f.material(mine), c.token).status, c.write);
    EXPECT_EQ(f.post(f.tags(), c.token, {{"label", "New one"}}).status, c.write);
    EXPECT_EQ(f.put(f.tag(own_tag), c.token, {{"label", "Renamed"}}).status, c.write);
    EXPECT_EQ(f.del(f.tag(own_tag), c.token).status, c.write);
  }
  // Without a token the answer is 401.
  EXPECT_EQ(f.get(f.materials(), "").status, 401);
  // None of the refused writes left a row: still only the one material and one tag seeded above.
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM materials WHERE academy_id = ?", {f.academy}), 1);
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM tags WHERE academy_id = ?", {f.academy}), 1);
  // The professor writes as the owner does.
  EXPECT_EQ(f.post(f.materials(), f.professor, f.body()).status, 201);
}

// System tags come first: twelve of them, starting with Garde. A created tag has its label
// trimmed, its identifier derived from the label and its colour upper-cased. For example, "
// Demi-Garde Évolutive ! " is stored as "Demi-Garde Évolutive !" with the identifier
// "demi-garde-evolutive".
TEST_F(MaterialsTest, TagsSystemAndOwnInOrderWithTheirIdentifiers) {
  const auto system = labels(data(f.get(f.tags(), f.student)));
  ASSERT_EQ(system.size(), 12u);
  EXPECT_EQ(system.front(), "Garde");

  const auto made = data(f.post(f.tags(), f.owner, {{"label", "  Demi-Garde Évolutive ! "}, {"color", "#10b981"}}), 201);
  EXPECT_EQ(made["label"], "Demi-Garde Évolutive !");
  EXPECT_EQ(made["name"], "demi-garde-evolutive");
  EXPECT_EQ(made["color"], "#10B981");
  EXPECT_EQ(made["is_academy_tag"], true);
  EXPECT_EQ(made["academy_id"], f.academy);
  EXPECT_EQ(made["is_active"], true);
  EXPECT_EQ(made["display_order"], nullptr);
  EXPECT_TRUE(made.contains("created_at") && made.contains("updated_at"));

  // A valid identifier sent is kept; an invalid one is made again from the label.
  EXPECT_EQ(data(f.post(f.tags(), f.owner, {{"label", "Berimbolo"}, {"name", "bolo"}}), 201)["name"], "bolo");
  // "Leg Drag!" fails identifier validation, so the identifier is derived from the label "Leg
  // Drag" instead.
  EXPECT_EQ(data(f.post(f.tags(), f.owner, {{"label", "Leg Drag"}, {"name", "Leg Drag!"}}), 201)["name"], "leg-drag");
  // The label holds no Latin letters and slugs to nothing, so the server falls back to "tag-"
  // followed by eight lowercase hex digits.
  const auto kana = data(f.post(f.tags(), f.owner, {{"label", "ハーフガード"}, {"name", ""}}), 201);
  EXPECT_TRUE(std::regex_match(kana["name"].get<std::string>(), std::regex("tag-[0-9a-f]{8}"))) << kana;

  // An identifier the academy or the platform already has.
  for (const auto& label : {"Demi garde évolutive", "GARDE"}) {
    const auto taken = f.post(f.tags(), f.owner, {{"label", label}});
    EXPECT_EQ(taken.status, 409) << label;
    EXPECT_EQ(taken.json()["error"]["code"], "tag_name_taken");
    EXPECT_EQ(taken.json()["message"], "A tag with this name already exists.");
  }
  // Another academy may use the same identifier.
  const auto their_tags = "/api/academies/" + std::to_string(f.other_academy) + "/materials/tags";
  // Identifier uniqueness is scoped to the academy, so the other academy's owner can create "bolo"
  // through its own route.
  EXPECT_EQ(f.post(their_tags, f.stranger_owner, {{"label", "Bolo"}, {"name", "bolo"}}).status, 201);

  // In order: a one-character label, a blank label, no label, a colour that is not hex, and a
  // label that is not a string. Each is a 400.
  for (const auto& bad : {json{{"label", "x"}}, json{{"label", "  "}}, json{{"name", "solo"}},
                          json{{"label", "Red tag"}, {"color", "red"}}, json{{"label", 12}}}) {
    const auto res = f.post(f.tags(), f.owner, bad);
    EXPECT_EQ(res.status, 400) << bad;
  }

  // The academy's tags with a display order come first among theirs, the others after, by label.
  const auto bolo = data(f.get(f.tags(), f.owner));
  // Found by identifier, because the listing gives no fixed position for this tag.
  std::int64_t leg_drag = 0;
  for (const auto& t : bolo) {
    if (t["name"] == "leg-drag") leg_drag = t["id"];
  }
  // Display order 0 puts Leg Drag ahead of the academy's unordered tags. It still comes after
  // Garde, whose system order is also 0.
  EXPECT_EQ(data(f.put(f.tag(leg_drag), f.owner, {{"display_order", 0}}))["display_order"], 0);
  const auto ordered = labels(data(f.get(f.tags(), f.owner)));
  EXPECT_EQ(ordered[0], "Garde");  // system tags hold orders 0 to 11
  EXPECT_EQ(ordered[1], "Leg Drag");
  // The three own tags without a display order close the list, sorted by label.
  EXPECT_EQ(std::vector<std::string>(ordered.end() - 3, ordered.end()),
            (std::vector<std::string>{"Berimbolo", "Demi-Garde Évolutive !", "ハーフガード"}));
}

TEST_F(MaterialsTest, TagChangesArePartialAndSystemTagsAreReadOnly) {
  const auto id = f.make_tag(f.academy, "Lockdown", "lockdown");
  // Only the members sent change, so a colour-only update keeps the label.
  auto t = data(f.put(f.tag(id), f.owner, {{"color", "#3B82F6"}}));
  EXPECT_EQ(t["label"], "Lockdown");
  EXPECT_EQ(t["color"], "#3B82F6");
  // An empty colour clears it to null, and is_active false hides the tag from default listings.
  t = data(f.put(f.tag(id), f.owner, {{"label", " Lockdown Pro "}, {"color", ""}, {"is_active", false}}));
  EXPECT_EQ(t["label"], "Lockdown Pro");
  EXPECT_EQ(t["name"], "lockdown");  // the identifier stays
  EXPECT_EQ(t["color"], nullptr);
  EXPECT_EQ(t["is_active"], false);
  // A negative display order and a one-character label are both refused on update, as they are on
  // create.
  EXPECT_EQ(f.put(f.tag(id), f.owner, {{"display_order", -1}}).status, 400);
  EXPECT_EQ(f.put(f.tag(id), f.owner, {{"label", "L"}}).status, 400);

  // Inactive tags are left out unless asked for.
  EXPECT_EQ(data(f.get(f.tags(), f.student)).size(), 12u);
  EXPECT_EQ(data(f.get(f.tags() + "?include_inactive=true", f.student)).size(), 13u);
  EXPECT_EQ(f.get(f.tags() + "?include_inactive=maybe", f.student).status, 400);

  const auto garde = f.system_tag("garde");
  // Changing or deleting a system tag is a 403 with the code system_tag_read_only, for the owner
  // and for the admin alike.
  for (const auto& res : {f.put(f.tag(garde), f.owner, {{"label", "Guard"}}), f.del(f.tag(garde), f.owner),
                          f.put(f.tag(garde), f.admin, {{"is_active", false}})}) {
    EXPECT_EQ(res.status, 403) << res.body;
    EXPECT_EQ(res.json()["error"]["code"], "system_tag_read_only");
  }
  // All twelve system tags are still active, so the admin's deactivation did not take effect.
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM tags WHERE academy_id IS NULL AND is_active"), 12);

  // Deleting a tag takes it off the materials that carried it.
  const auto m = f.make_material(f.academy, "Lockdown basics", {id, garde});
  // The first delete returns 204. The second returns 404 because the tag is gone.
  EXPECT_EQ(f.del(f.tag(id), f.owner).status, 204);
  EXPECT_EQ(f.del(f.tag(id), f.owner).status, 404);
  // The material keeps only the system tag, so the tag link of the deleted tag went with it.
  EXPECT_EQ(labels(data(f.get(f.material(m), f.student))["tagV2"]), std::vector<std::string>{"Garde"});
}

TEST_F(MaterialsTest, AMaterialRoundTrip) {
  const auto own = f.make_tag(f.academy, "Lockdown", "lockdown");
  auto body = f.body();
  // One own tag and one system tag, sent in this order, which tagV2 keeps.
  body["material_tag_ids"] = {own, f.system_tag("garde")};
  const auto made = data(f.post(f.materials(), f.owner, body), 201);
  const auto id = made["id"].get<std::int64_t>();
  EXPECT_EQ(made["academy_id"], f.academy);
  EXPECT_EQ(made["title"], "Triangle from closed guard");
  EXPECT_EQ(made["youtube_link"], "https://youtu.be/dQw4w9WgXcQ");
  EXPECT_EQ(made["web_link"], "https://example.org/triangle");
  // tagV2 holds each tag's id, label, identifier and colour in the order sent. The own tag was
  // made without a colour, so its colour is null. tags holds only the labels.
  EXPECT_EQ(made["tagV2"], json::parse(R"([{"id":)" + std::to_string(own) +
                                       R"(,"label":"Lockdown","name":"lockdown","color":null},{"id":)" +
                                       std::to_string(f.system_tag("garde")) +
                                       R"(,"label":"Garde","name":"garde","color":"#3B82F6"}])"));
  EXPECT_EQ(made["tags"], json({"Lockdown", "Garde"}));
  // With a video link set, content_type is video (see ContentTypeFollowsTheLinks).
  EXPECT_EQ(made["content_type"], "video");
  // No ratings yet, so the average is null.
  EXPECT_EQ(made["average_rating"], nullptr);
  EXPECT_EQ(made["created_by"], f.owner_id);
  // A student's GET returns exactly the record the POST answered.
  EXPECT_EQ(data(f.get(f.material(id), f.student)), made);

  // An update replaces the tags; empty links are none.
  const auto updated = data(f.put(f.material(id), f.professor,
                                  {{"title", "  Triangle: the finish "},
                                   {"content", ""},
                                   {"material_tag_ids", {f.system_tag("soumission")}},
                                   {"youtube_link", ""},
                                   {"web_link", "http://example.org/finish"}}));
  EXPECT_EQ(updated["title"], "Triangle: the finish");
  EXPECT_EQ(updated["content"], "");
  EXPECT_EQ(updated["tags"], json({"Soumission"}));
  EXPECT_EQ(updated["youtube_link"], nullptr);
  EXPECT_EQ(updated["web_link"], "http://example.org/finish");
  // With the video link gone and a web link left, content_type falls back to link.
  EXPECT_EQ(updated["content_type"], "link");
  // created_by stays with the creator after another user edits.
  EXPECT_EQ(updated["created_by"], f.owner_id);
  // Members absent from an update keep their values.
  EXPECT_EQ(data(f.put(f.material(id), f.owner, {{"web_link", nullptr}}))["tags"], json({"Soumission"}));

  // The average of every rating of the material, in any class.
  const auto a = f.make_class(-std::chrono::hours(48)), b = f.make_class(-std::chrono::hours(24));
  f.link(a, id);
  f.link(b, id);
  // Ratings of every type and every class count equally: (5 + 4 + 2) / 3 = 11/3.
  f.rate(a, id, f.student_id, 5);
  f.rate(a, id, f.student_id, 4, "relevance");
  f.rate(b, id, f.assistant_id, 2);
  EXPECT_DOUBLE_EQ(data(f.get(f.material(id), f.student))["average_rating"].get<double>(), 11.0 / 3);

  // Deleting the material also removes its tag links, class links and ratings, as the loop below
  // checks.
  EXPECT_EQ(f.del(f.material(id), f.owner).status, 204);
  EXPECT_EQ(f.get(f.material(id), f.owner).status, 404);
  for (const char* table : {"material_tags", "class_materials", "material_ratings"}) {
    EXPECT_EQ(f.count(std::string("SELECT COUNT(*) AS n FROM ") + table + " WHERE material_id = ?", {id}), 0) << table;
  }
}

TEST_F(MaterialsTest, BadFormsAreRefusedWithTheirFields) {
  const auto elsewhere = f.make_tag(f.other_academy, "Elsewhere", "elsewhere");
  struct Case {
    const char* what;
    json changes;
    int status;
    const char* field;
  };
  // Each case changes one member of an otherwise valid body. Malformed values give 400, and
  // well-formed tag ids that are unknown or belong to another academy give 422. Either way, errors
  // names the field.
  for (const auto& c : std::vector<Case>{
           {"short title", {{"title", " ab "}}, 400, "title"},
           {"no title", {{"title", nullptr}}, 400, "title"},
           {"no tags", {{"material_tag_ids", json::array()}}, 400, "material_tag_ids"},
           {"tags not ids", {{"material_tag_ids", {"garde"}}}, 400, "material_tag_ids"},
           {"another academy's tag", {{"material_tag_ids", {elsewhere}}}, 422, "material_tag_ids"},
           {"unknown tag", {{"material_tag_ids", {999999}}}, 422, "material_tag_ids"},
           {"video elsewhere", {{"youtube_link", "https://vimeo.com/123"}}, 400, "youtube_link"},
           {"video look-alike", {{"youtube_link", "https://youtube.com.example/watch?v=dQw4w9WgXcQ"}}, 400,
            "youtube_link"},
           {"script link", {{"web_link", "javascript:alert(1)"}}, 400, "web_link"},
           {"mail link", {{"web_link", "mailto:coach@example.org"}}, 400, "web_link"},
       }) {
    auto body = f.body();
    // update merges the change over the valid body, so only that member is wrong.
    body.update(c.changes);
    const auto res = f.post(f.materials(), f.owner, body);
    EXPECT_EQ(res.status, c.status) << c.what << res.body;
    // errors is read only when the status matched, since another status may answer a different
    // body.
    if (res.status == c.status) {
      EXPECT_TRUE(res.json()["errors"].contains(c.field)) << c.what << res.body;
    }
  }
  // A body with no material_tag_ids is refused too, so tags are required on create, not only
  // non-empty.
  auto missing = f.body();
  missing.erase("material_tag_ids");
  EXPECT_EQ(f.post(f.materials(), f.owner, missing).status, 400);
  // No refused form created a material, in any academy.
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM materials"), 0);
}

TEST_F(MaterialsTest, TheLibraryFiltersByTextAndTagsAndPages) {
  const auto garde = f.system_tag("garde"), dos = f.system_tag("dos");
  const auto own = f.make_tag(f.academy, "Lockdown", "lockdown");
  const auto triangle = f.make_material(f.academy, "Triangle from guard", {garde});
  const auto choke = f.make_material(f.academy, "Rear naked choke", {dos});
  const auto lockdown = f.make_material(f.academy, "Lockdown 100% basics", {own, garde});
  f.make_material(f.other_academy, "Triangle elsewhere", {garde});
  // The content is written straight to the row so the text search can be seen matching content as
  // well as title.
  server.db().execute("UPDATE materials SET content = 'Seat belt first' WHERE id = ?", {choke});

  const auto list = f.get(f.materials(), f.student);
  ASSERT_EQ(list.status, 200) << list.body;
  // The default is newest first, limited to this academy, one page of up to 500.
  EXPECT_EQ(ids(list.json()["data"]), (std::vector<std::int64_t>{lockdown, choke, triangle}));  // newest first
  EXPECT_EQ(list.json()["meta"], json({{"total", 3}, {"page", 1}, {"per_page", 500}}));

  struct Case {
    std::string query;
    std::vector<std::int64_t> found;
  };
  // Text search ignores case and covers title and content. "_" finds nothing, so it is not treated
  // as a one-character wildcard. A tag filter takes ids or identifiers regardless of case,
  // comma-separated, and keeps materials carrying any of them. q and tags together must both
  // match, so "basics" with Garde leaves out the triangle.
  for (const auto& c : std::vector<Case>{
           {"q=TRIANGLE", {triangle}},
           {"q=seat%20belt", {choke}},
           {"q=100%25", {lockdown}},
           {"q=_", {}},
           {"tags=Dos", {choke}},
           {"tags=" + std::to_string(own) + ",dos", {lockdown, choke}},
           {"tags=garde", {lockdown, triangle}},
           {"tags=Nothing", {}},
           {"q=basics&tags=Garde", {lockdown}},
       }) {
    const auto res = f.get(f.materials() + "?" + c.query, f.student);
    ASSERT_EQ(res.status, 200) << c.query << res.body;
    EXPECT_EQ(ids(res.json()["data"]), c.found) << c.query;
    EXPECT_EQ(res.json()["meta"]["total"], c.found.size()) << c.query;
  }
  // Page 2 of size 2 holds only the oldest material, while total still counts all three matches.
  const auto second = f.get(f.materials() + "?per_page=2&page=2", f.student);
  EXPECT_EQ(ids(second.json()["data"]), std::vector<std::int64_t>{triangle});
  EXPECT_EQ(second.json()["meta"]["total"], 3);
  // An oversized per_page is clamped to 500 rather than refused, but page 0 is a 400.
  EXPECT_EQ(f.get(f.materials() + "?per_page=5000", f.student).json()["meta"]["per_page"], 500);
  EXPECT_EQ(f.get(f.materials() + "?page=0", f.student).status, 400);
}

TEST_F(MaterialsTest, AClassCarriesItsMaterialsTagsAndRatings) {
  const auto garde = f.system_tag("garde");
  const auto own = f.make_tag(f.academy, "Lockdown", "lockdown");
  const auto a = f.make_material(f.academy, "Armbar", {garde});
  const auto b = f.make_material(f.academy, "Berimbolo", {own});
  const auto elsewhere = f.make_material(f.other_academy, "Their material", {garde});
  const auto k = f.make_class(-std::chrono::hours(3));

  // A new class has no materials: a count of 0, a null average and nothing to rate.
  auto read = data(f.get(MaterialFixture::cls(k), f.student));
  EXPECT_EQ(read["materials"], json::array());
  EXPECT_EQ(read["materials_count"], 0);
  EXPECT_EQ(read["average_rating"], nullptr);
  EXPECT_EQ(read["need_rating"], false);

  // Duplicate ids are dropped, keeping the first occurrence, so {b, a, b} is stored as b then a.
  // The class tag list keeps the order sent too.
  const auto updated = data(f.put(MaterialFixture::cls(k), f.professor,
                                  {{"materials", {b, a, b}}, {"material_tag_ids", {own, garde}}}));
  EXPECT_EQ(ids(updated["materials"]), (std::vector<std::int64_t>{b, a}));
  EXPECT_EQ(updated["materials_count"], 2);
  EXPECT_EQ(updated["materials"][0]["title"], "Berimbolo");
  EXPECT_EQ(updated["materials"][0]["tagV2"][0]["label"], "Lockdown");
  // Each class material is a full material record, with tags and links.
  EXPECT_TRUE(updated["materials"][0].contains("youtube_link"));
  EXPECT_EQ(labels(updated["material_tags"]), (std::vector<std::string>{"Lockdown", "Garde"}));
  EXPECT_EQ(updated["material_tags"][1]["color"], "#3B82F6");
  // The class's own materials route lists them in the same stored order.
  EXPECT_EQ(ids(data(f.get(MaterialFixture::cls(k) + "/materials", f.student))), (std::vector<std::int64_t>{b, a}));
  // The records the class answers may come back as they are.
  EXPECT_EQ(ids(data(f.put(MaterialFixture::cls(k), f.owner, {{"materials", updated["materials"]}}))["materials"]),
            (std::vector<std::int64_t>{b, a}));

  // Another academy's material, an unknown material and another academy's tag each give 422.
  for (const auto& bad : {json{{"materials", {a, elsewhere}}}, json{{"materials", {999999}}},
                          json{{"material_tag_ids", {f.make_tag(f.other_academy, "Else", "else")}}}}) {
    const auto res = f.put(MaterialFixture::cls(k), f.owner, bad);
    EXPECT_EQ(res.status, 422) << bad << res.body;
  }
  // A non-numeric entry is malformed (400), a student may not change the class (403), and the
  // other academy's student and an unknown class both get 404.
  EXPECT_EQ(f.put(MaterialFixture::cls(k), f.owner, {{"materials", {"a"}}}).status, 400);
  EXPECT_EQ(f.put(MaterialFixture::cls(k), f.student, {{"materials", json::array()}}).status, 403);
  EXPECT_EQ(f.get(MaterialFixture::cls(k) + "/materials", f.stranger).status, 404);
  EXPECT_EQ(f.get("/api/classes/999999/materials", f.owner).status, 404);
  // None of the refused updates touched the two stored links.
  EXPECT_EQ(f.count("SELECT COUNT(*) AS n FROM class_materials WHERE class_id = ?", {k}), 2);

  // A student who was there has materials to rate until he rated each one.
  f.seat(k, f.student_id, "late");
  f.seat(k, f.assistant_id, "absent");
  EXPECT_EQ(data(f.get(MaterialFixture::cls(k), f.student))["need_rating"], true);
  EXPECT_EQ(data(f.get(MaterialFixture::cls(k), f.assistant))["need_rating"], false);
  // One rated material is not enough. Each linked material needs a rating from that student, of
  // any type.
  f.rate(k, a, f.student_id, 4);
  EXPECT_EQ(data(f.get(MaterialFixture::cls(k), f.student))["need_rating"], true);
  f.rate(k, b, f.student_id, 1, "relevance");
  read = data(f.get(MaterialFixture::cls(k), f.student));
  EXPECT_EQ(read["need_rating"], false);
  // The class average covers every rating given in it: (4 + 1) / 2 = 2.5.
  EXPECT_DOUBLE_EQ(read["average_rating"].get<double>(), 2.5);

  // The same fields on the academy's list, which can keep the rated classes only.
  const auto other = f.make_class(-std::chrono::hours(5));
  // A date range wide enough to hold both classes, since the academy's class list requires one.
  const auto list_path = f.path() + "/classes?start_date=2000-01-01&end_date=2100-12-31";
  const auto all = data(f.get(list_path, f.student));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]["materials_count"], 2);
  EXPECT_EQ(all[0]["id"], other);
  EXPECT_EQ(all[0]["average_rating"], nullptr);
  // rated_filter=rated keeps only classes that have ratings, and meta.total counts only those.
  const auto rated = f.get(list_path + "&rated_filter=rated", f.student);
  EXPECT_EQ(ids(rated.json()["data"]), std::vector<std::int64_t>{k});
  EXPECT_EQ(rated.json()["meta"]["total"], 1);
  // A rated_filter value the server does not know is a 400.
  EXPECT_EQ(f.get(list_path + "&rated_filter=best", f.student).status, 400);

  // Clearing the lists.
  const auto cleared = data(f.put(MaterialFixture::cls(k), f.owner,
                                  {{"materials", json::array()}, {"material_tag_ids", json::array()}}));
  EXPECT_EQ(cleared["materials_count"], 0);
  EXPECT_EQ(cleared["material_tags"], json::array());
}

}  // namespace
}  // namespace matwise::test
