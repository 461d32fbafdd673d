#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "attendance/store.hpp"
#include "db/database.hpp"
#include "http/context.hpp"
#include "live/publisher.hpp"

// Taking a class's attendance, by hand or with a QR check-in. Those who
// take it are administrators, the academy's owners and professors, and the
// class's own professor and assistants; a class of an academy the caller
// cannot read is not found.
namespace matwise::attendance {

// Raises domain::not_found or domain::forbidden unless the caller may take
// the class's attendance (the live scan counter checks it too).
void require_attendance_taker(db::Database& db, const http::Caller& caller, std::int64_t class_id);

Entry mark_one(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t student_id,
               const std::string& status);

struct Mark {
  std::int64_t student_id = 0;
  std::string status;  // an attendance or an enrolment status
};
struct BulkResult {
  std::int64_t updated = 0, ignored = 0;
};
BulkResult mark_many(db::Database& db, const http::Caller& caller, std::int64_t class_id,
                     const std::vector<Mark>& marks);

std::vector<Entry> list(db::Database& db, const http::Caller& caller, std::int64_t class_id);

// Deactivates the class's previous token and makes a new one lasting that many minutes.
Token generate_token(db::Database& db, const http::Caller& caller, std::int64_t class_id, int minutes);
std::optional<Token> current_token(db::Database& db, const http::Caller& caller, std::int64_t class_id);
void deactivate(db::Database& db, const http::Caller& caller, std::int64_t class_id, std::int64_t token_id);

struct CheckIn {
  std::int64_t class_id = 0;
  std::string class_title;
};
// The caller checks himself in with a token; the new scan count goes to the
// class's live topic once the change is committed.
CheckIn validate(db::Database& db, live::Publisher& publisher, const http::Caller& caller, const std::string& token);

}  // namespace matwise::attendance
