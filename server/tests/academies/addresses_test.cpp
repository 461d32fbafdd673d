/*
 * Exercises the academy address endpoints with the fixture's tokens, starting from the two draft
 * addresses, where Main is primary. After each API call the primary flag is checked against the
 * database rather than the response.
 */
#include <gtest/gtest.h>

#include "academy_fixture.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;

class AcademyAddressesTest : public ::testing::Test {
 protected:
  TestServer server;
  AcademyFixture f{server};

  std::string addresses() const { return f.path() + "/addresses"; }
  std::string one(std::int64_t id) const { return addresses() + "/" + std::to_string(id); }
  // Ids of the academy's addresses and which one is primary, from the database.
  std::vector<std::int64_t> primaries() {
    std::vector<std::int64_t> out;
    for (const auto& r : server.db().query("SELECT id FROM academy_addresses WHERE academy_id = ? AND is_primary",
                                           {f.academy})) {
      out.push_back(r.int64("id"));
    }
    return out;
  }
  std::int64_t create(const std::string& name, bool primary = false) {
    auto res = f.post(addresses(), f.owner, {{"name", name}, {"place_id", "MANUAL_" + name}, {"is_primary", primary}});
    EXPECT_EQ(res.status, 201) << res.body;
    return res.json()["data"]["id"].get<std::int64_t>();
  }
};

TEST_F(AcademyAddressesTest, ExactlyOnePrimaryThroughEveryChange) {
  const auto list = f.get(addresses(), f.student).json()["data"];
  ASSERT_EQ(list.size(), 2u);
  // Relies on the listing returning Main before Annex, the order in which draft_body supplies
  // them.
  const auto main = list[0]["id"].get<std::int64_t>(), annex = list[1]["id"].get<std::int64_t>();
  EXPECT_EQ(primaries(), std::vector<std::int64_t>{main});

  // A new primary takes the flag, in the same request.
  const auto garage = create("Garage", /*primary=*/true);
  EXPECT_EQ(primaries(), std::vector<std::int64_t>{garage});
  EXPECT_EQ(f.get(f.path(), f.owner).json()["data"]["address"], "");  // the garage has no formatted address

  // Moving the flag with a partial update keeps the other fields.
  auto res = f.put(one(annex), f.owner, {{"is_primary", true}});
  ASSERT_EQ(res.status, 200) << res.body;
  EXPECT_EQ(res.json()["data"]["city"], "Lyon");
  EXPECT_EQ(primaries(), std::vector<std::int64_t>{annex});
  // The academy's address field follows the primary address's formatted_address.
  EXPECT_EQ(f.get(f.path(), f.owner).json()["data"]["address"], "3 Quai Rambaud, 69002 Lyon");

  // The primary cannot just stop being one.
  EXPECT_EQ(f.put(one(annex), f.owner, {{"is_primary", false}}).status, 409);

  // Deleting the primary promotes the oldest remaining address.
  EXPECT_EQ(f.del(one(annex), f.owner).status, 204);
  // After Annex goes, Main (created with the draft) is older than Garage, so Main is promoted;
  // deleting Main then leaves Garage.
  EXPECT_EQ(primaries(), std::vector<std::int64_t>{main});
  EXPECT_EQ(f.del(one(main), f.owner).status, 204);
  EXPECT_EQ(primaries(), std::vector<std::int64_t>{garage});

  // The last one stays.
  const auto last = f.del(one(garage), f.owner);
  EXPECT_EQ(last.status, 409);
  EXPECT_EQ(last.json()["error"]["code"], "last_address");
  EXPECT_EQ(f.get(addresses(), f.owner).json()["data"].size(), 1u);
}

TEST_F(AcademyAddressesTest, TheFirstAddressIsPrimaryWhateverTheBodySays) {
  // An administrator creates the academy with only a name, so it starts with no address at all.
  auto res = f.post("/api/academies", f.admin, {{"name", "No Address Dojo"}});
  ASSERT_EQ(res.status, 201) << res.body;
  const auto path = "/api/academies/" + std::to_string(res.json()["data"]["id"].get<std::int64_t>()) + "/addresses";
  auto first = f.post(path, f.admin, {{"name", "Hall"}, {"place_id", "MANUAL_9"}, {"is_primary", false}});
  ASSERT_EQ(first.status, 201) << first.body;
  EXPECT_EQ(first.json()["data"]["is_primary"], true);
}

TEST_F(AcademyAddressesTest, InvalidAddressesAreRefusedAndNothingIsStored) {
  // Each body breaks one rule: missing name, missing place_id, longitude 200, a string is_primary,
  // and a 101-character name.
  const json cases[] = {
      {{"place_id", "MANUAL_1"}},                               // no name
      {{"name", "Room"}},                                       // no place
      {{"name", "Room"}, {"place_id", "x"}, {"longitude", 200}},
      {{"name", "Room"}, {"place_id", "x"}, {"is_primary", "yes"}},
      {{"name", std::string(101, 'a')}, {"place_id", "x"}},
  };
  for (const auto& body : cases) {
    auto res = f.post(addresses(), f.owner, body);
    EXPECT_EQ(res.status, 400) << body.dump();
    EXPECT_FALSE(res.json()["errors"].empty()) << res.body;
  }
  // Still the fixture's two addresses, so no refused body was stored.
  EXPECT_EQ(f.get(addresses(), f.owner).json()["data"].size(), 2u);
  const auto id = f.get(addresses(), f.owner).json()["data"][0]["id"].get<std::int64_t>();
  // A partial update is validated too, and errors are keyed by field name.
  auto cleared = f.put(one(id), f.owner, {{"name", ""}});
  EXPECT_EQ(cleared.status, 400);
  EXPECT_TRUE(cleared.json()["errors"].contains("name"));
}

}  // namespace
}  // namespace matwise::test
