#pragma once

#include <chrono>
#include <string_view>

// The attendance rules that need no database.
namespace matwise::attendance {

// "attended", "late", "absent", "excused".
bool is_attendance_status(std::string_view s);
// "booked", "trial", "canceled": what a row holds while unmarked.
bool is_enrollment_status(std::string_view s);

// A token lasts 10, 20 or 30 minutes.
bool valid_lifetime(int minutes);

// Whether a QR check-in at `at` is allowed for a class starting at `start`
// and lasting `duration`: from 30 minutes before its start until 30 minutes
// after its end, both ends included.
bool within_check_in_window(std::chrono::system_clock::time_point start, std::chrono::minutes duration,
                            std::chrono::system_clock::time_point at);

}  // namespace matwise::attendance
