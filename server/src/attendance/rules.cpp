#include "attendance/rules.hpp"

namespace matwise::attendance {

bool is_attendance_status(std::string_view s) {
  return s == "attended" || s == "late" || s == "absent" || s == "excused";
}

bool is_enrollment_status(std::string_view s) { return s == "booked" || s == "trial" || s == "canceled"; }

bool valid_lifetime(int minutes) { return minutes == 10 || minutes == 20 || minutes == 30; }

bool within_check_in_window(std::chrono::system_clock::time_point start, std::chrono::minutes duration,
                            std::chrono::system_clock::time_point at) {
  constexpr auto margin = std::chrono::minutes(30);
  return at >= start - margin && at <= start + duration + margin;
}

}  // namespace matwise::attendance
