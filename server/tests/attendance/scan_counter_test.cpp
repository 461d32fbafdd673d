/*
 * Checks the live scan counter. Staff subscribe to a class's websocket channel, and each QR
 * check-in pushes an event carrying the new usage count. Subscribing follows the same access rules
 * as the attendance endpoints. With PostgreSQL, the event also reaches subscribers on another
 * instance of the same service. The tests wait until a subscription is registered before
 * triggering a check-in, so the event is not published too early.
 */
#include <gtest/gtest.h>

#include <thread>

#include "attendance_fixture.hpp"
#include "live/postgres_relay.hpp"
#include "support/live_client.hpp"

namespace matwise::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Polls the predicate every 5 milliseconds for up to 10 seconds and returns false on timeout, for
// state that settles on another thread.
template <typename Pred>
bool eventually(Pred pred) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

std::string channel(std::int64_t class_id) { return AttendanceFixture::attendance(class_id) + "/ws"; }

// The token of a class starting soon, with the fixture's student enrolled.
json show_code(AttendanceFixture& f, std::int64_t class_id) {
  // Seats the student first so that the later check-in is accepted.
  f.seat(class_id, f.student_id);
  const auto res = f.post(AttendanceFixture::qr(class_id), f.professor, json::object());
  EXPECT_EQ(res.status, 200) << res.body;
  return res.json()["data"];
}

void expect_count(const std::optional<std::string>& frame, std::int64_t class_id, const json& token, int count) {
  // ASSERT here only returns from this helper, and the calling test carries on.
  ASSERT_TRUE(frame) << "no scan count arrived";
  const auto message = json::parse(*frame);
  EXPECT_EQ(message["event"], "qr_scan_count_updated");
  EXPECT_EQ(message["data"]["classId"], class_id);
  EXPECT_EQ(message["data"]["tokenId"], token["token_id"]);
  EXPECT_EQ(message["data"]["usageCount"], count);
  EXPECT_TRUE(message["data"]["lastScanAt"].is_string());
}

TEST(ScanCounterTest, TheTeacherSeesEachCheckInAndOnlyAttendanceTakersMayListen) {
  TestServer server;
  AttendanceFixture f(server);
  const auto id = f.make_class(10min);
  const auto token = show_code(f, id);

  // A student is refused with 403, another academy's owner with 404, and a connection without a
  // token with 401.
  EXPECT_EQ(LiveClient(server.port(), channel(id), f.student).refused_status(), 403);
  EXPECT_EQ(LiveClient(server.port(), channel(id), f.stranger_owner).refused_status(), 404);
  EXPECT_EQ(LiveClient(server.port(), channel(id), std::nullopt).refused_status(), 401);

  LiveClient teacher(server.port(), channel(id), f.professor);
  ASSERT_FALSE(teacher.refused());
  // Waits until the hub counts the subscriber, since otherwise the event could be published before
  // anyone listens.
  ASSERT_TRUE(eventually([&] { return server.hub().subscribers() == 1; }));
  const auto res = f.post("/api/classes/attendance/validate", f.student, {{"token", token["token"]}});
  ASSERT_EQ(res.status, 200) << res.body;
  expect_count(teacher.next_text(), id, token, 1);
}

TEST(ScanCounterTest, ACheckInOnOneInstanceMovesTheCounterOpenOnAnother) {
  // Skipped on other databases, because the relay carries events between instances through
  // PostgreSQL.
  if (!TestDatabase::using_postgres()) GTEST_SKIP() << "instances share events through PostgreSQL only";
  TestServer first;
  AttendanceFixture f(first);
  TestServerOptions same;
  // The second server joins the first one's service, so both listen for the same events.
  same.same_service_as = &first;
  TestServer second(same);
  // Both relays must be listening before the check-in, or the notification could pass unseen.
  ASSERT_TRUE(eventually([&] {
    return live::relay_listening(*first.hub().relay()) && live::relay_listening(*second.hub().relay());
  }));
  const auto id = f.make_class(10min);
  const auto token = show_code(f, id);

  LiveClient teacher(second.port(), channel(id), f.professor);
  ASSERT_FALSE(teacher.refused());
  ASSERT_TRUE(eventually([&] { return second.hub().subscribers() == 1; }));
  // The fixture's client calls the first instance.
  const auto res = f.post("/api/classes/attendance/validate", f.student, {{"token", token["token"]}});
  ASSERT_EQ(res.status, 200) << res.body;
  expect_count(teacher.next_text(), id, token, 1);
}

}  // namespace
}  // namespace matwise::test
