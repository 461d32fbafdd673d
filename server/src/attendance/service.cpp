/*
 * Attendance operations, each run inside one db.transaction, with read-only ones in TxMode::read.
 * Most start with taken_by, which loads the class and checks that the caller may take its
 * attendance; writes then pass require_open, which refuses canceled classes. After that they call
 * the store functions of this namespace for entries and tokens. validate follows a different path,
 * for the member who scans a QR code: it checks the token, the class window, the membership and
 * the enrollment, then publishes the new scan count once the transaction has committed.
 */
#include "attendance/service.hpp"

#include <chrono>
#include <map>

#include <nlohmann/json.hpp>

#include "academies/access.hpp"
#include "academies/store.hpp"
#include "attendance/rules.hpp"
#include "auth/crypto.hpp"
#include "classes/store.hpp"
#include "db/time.hpp"
#include "domain/error.hpp"
#include "http/error.hpp"

namespace matwise::attendance {
namespace {

using academies::Role;

// A class id with no row becomes a not-found error.
classes::ClassRow load(db::Connection& c, std::int64_t id) {
  auto k = classes::find(c, id);
  if (!k) throw domain::not_found();
  return *k;
}

// The class, once the caller is known to take its attendance.
classes::ClassRow taken_by(db::Connection& c, const http::Caller& caller, std::int64_t class_id) {
  auto k = load(c, class_id);
  // The caller must be an owner, professor or student at the class's academy.
  const auto role =
      academies::require_academy_role(c, caller, k.academy_id, {Role::owner, Role::professor, Role::student});
  const bool staff = caller.is_admin || role != Role::student;
  // Admins, owners and professors may take any class's attendance. A student may take it only for
  // a class he teaches or assists.
  if (!staff && k.professor_id != caller.user_id && !classes::is_assistant(c, k.id, caller.user_id)) {
    throw domain::forbidden();
  }
  return k;
}

void require_open(const classes::ClassRow& k) {
  if (k.status == "canceled") throw domain::conflict("class_canceled");
}

}  // namespace

void require_attendance_taker(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  // The class is discarded. Only taken_by's checks matter, and they are what the live route relies
  // on.
  db.transaction([&](db::Connection& c) { taken_by(c, caller, class_id); }, db::TxMode::read);
}

Entry mark_one(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t student_id,
               const std::string& status) {
  return db.transaction([&](db::Connection& c) {
    const auto k = taken_by(c, caller, class_id);
    require_open(k);
    // A false return from mark becomes not_found, which rolls the transaction back.
    if (!mark(c, k.id, student_id, status, caller.user_id, db::now_utc())) throw domain::not_found();
    return *find_entry(c, k.id, student_id);
  });
}

BulkResult mark_many(db::Database& db, const http::Caller& caller, std::int64_t class_id,
                     const std::vector<Mark>& marks) {
  return db.transaction([&](db::Connection& c) {
    const auto k = taken_by(c, caller, class_id);
    require_open(k);
    // A student named twice takes the last status given.
    std::map<std::int64_t, std::string> last;
    BulkResult result;
    for (const auto& m : marks) {
      if (is_attendance_status(m.status)) {
        last[m.student_id] = m.status;
      } else {
        // Enrollment statuses cannot be marked, so they only count as ignored.
        ++result.ignored;
      }
    }
    // Every mark in the request gets the same timestamp.
    const auto now = db::now_utc();
    for (const auto& [student, status] : last) {
      if (mark(c, k.id, student, status, caller.user_id, now)) {
        ++result.updated;
      } else {
        // A student whose row mark does not update is counted as ignored, and the rest of the list
        // is still marked.
        ++result.ignored;
      }
    }
    return result;
  });
}

std::vector<Entry> list(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  return db.transaction([&](db::Connection& c) { return entries(c, taken_by(c, caller, class_id).id); },
                        db::TxMode::read);
}

Token generate_token(db::Database& db, const http::Caller& caller, std::int64_t class_id, int minutes) {
  return db.transaction([&](db::Connection& c) {
    const auto k = taken_by(c, caller, class_id);
    require_open(k);
    // Touching the class row first queues two generations for one class, so
    // the second deactivates the first's token instead of meeting it on the
    // one-active-token index.
    c.execute("UPDATE classes SET updated_at = updated_at WHERE id = ?", {k.id});
    // Expiry is now plus the chosen lifetime, and both times are stored as UTC text.
    const auto now = std::chrono::system_clock::now();
    const auto id = replace_token(c, k, auth::random_token(), db::format_utc(now + std::chrono::minutes(minutes)),
                                  caller.user_id, db::format_utc(now));
    return *find_token(c, k.id, id);
  });
}

std::optional<Token> current_token(db::Database& db, const http::Caller& caller, std::int64_t class_id) {
  return db.transaction(
      [&](db::Connection& c) { return active_token(c, taken_by(c, caller, class_id).id, db::now_utc()); },
      db::TxMode::read);
}

void deactivate(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t token_id) {
  db.transaction([&](db::Connection& c) {
    const auto k = taken_by(c, caller, class_id);
    // The token must belong to this class. An id from another class is reported as not found.
    if (!find_token(c, k.id, token_id)) throw domain::not_found();
    deactivate_token(c, token_id, db::now_utc());
  });
}

CheckIn validate(db::Database& db, live::Publisher& publisher, const http::Caller& caller, const std::string& token) {
  const auto [scan, check_in_result] = db.transaction([&](db::Connection& c) {
    // Its own code and text, not the generic not-found one: the check-in
    // screen tells an unknown code from the other refusals by its wording.
    const auto t = find_token_by_value(c, token);
    // A deactivated token is refused the same way as an unknown one.
    if (!t || t->deactivated_at) throw http::ApiError(404, "qr_token_not_found");
    const auto now = std::chrono::system_clock::now();
    const auto now_text = db::format_utc(now);
    // The expiry is compared as text with now formatted by the same db::format_utc, and a token
    // expiring exactly now is already refused.
    if (t->expires_at <= now_text) throw http::ApiError(410, "qr_token_expired");
    const auto k = load(c, t->class_id);
    if (k.status == "canceled") throw domain::conflict("class_canceled");
    // A start time that does not parse is refused as being outside the window.
    const auto start = db::parse_utc(k.event_start());
    if (!start || !within_check_in_window(*start, std::chrono::minutes(k.duration_min), now)) {
      throw domain::conflict("outside_class_window");
    }
    const auto membership = academies::find_membership(c, k.academy_id, caller.user_id);
    // The scanner must hold a validated membership at the class's academy and have an entry for
    // the class.
    if (!membership || membership->status != "validated") throw domain::forbidden("not_enrolled");
    const auto entry = find_entry(c, k.id, caller.user_id);
    if (!entry) throw domain::forbidden("not_enrolled");
    if (entry->enrollment_status == "canceled") throw domain::forbidden("enrollment_canceled");
    // A false return from check_in means this member was already checked in, so the scan is not
    // counted again.
    if (!check_in(c, k.id, caller.user_id, now_text)) throw domain::conflict("already_validated");
    // count_scan's returned token row supplies the figures published below.
    return std::pair{count_scan(c, t->id, now_text), CheckIn{k.id, k.title}};
  });
  // Only once committed: a listener must never count a scan that rolled back.
  publisher.publish(live::class_attendance_topic(scan.class_id),
                    nlohmann::json{{"event", "qr_scan_count_updated"},
                                   {"data",
                                    {{"classId", scan.class_id},
                                     {"tokenId", scan.id},
                                     {"usageCount", scan.usage_count},
                                     {"lastScanAt", scan.last_scan_at.value_or("")}}}}
                        .dump());
  return check_in_result;
}

}  // namespace matwise::attendance
