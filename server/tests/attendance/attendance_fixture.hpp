#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "../classes/class_fixture.hpp"

namespace matwise::test {

// The class fixture with enrolments written straight to the database, in
// any state, and the attendance paths.
class AttendanceFixture : public ClassFixture {
 public:
  explicit AttendanceFixture(TestServer& server);

  // Enrols the user with that enrolment status and, when given, attendance.
  void seat(std::int64_t class_id, std::int64_t user_id, const std::string& enrollment = "booked",
            const std::optional<std::string>& attendance = std::nullopt);
  std::optional<std::string> attendance_of(std::int64_t class_id, std::int64_t user_id) const;
  std::string enrollment_of(std::int64_t class_id, std::int64_t user_id) const;
  void cancel_class(std::int64_t class_id);

  static std::string attendance(std::int64_t class_id) { return cls(class_id) + "/attendance"; }
  static std::string qr(std::int64_t class_id) { return cls(class_id) + "/attendance/qr-token"; }
};

}  // namespace matwise::test
