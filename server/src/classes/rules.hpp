#pragma once

#include <optional>
#include <string>

// The rules of a class's date and status, apart from storage.
namespace matwise::classes {

struct Schedule {
  std::string status = "normal";           // normal / moved / canceled
  std::optional<std::string> actual_date;  // stored UTC form
};

// What an update asks of the date and status (either may be absent).
struct ScheduleRequest {
  std::optional<std::string> actual_date;
  std::optional<std::string> status;
};

struct Rescheduled {
  Schedule schedule;
  // Set when the request cannot apply: "class_canceled" (a canceled class
  // keeps its date), or the name of the field at fault.
  std::optional<std::string> refused, bad_field;
};

// A date other than the scheduled instant moves the class; the scheduled
// instant (however it is written) or status "normal" puts it back; status
// "canceled" cancels it, keeping its date; a canceled class takes no other
// date or status change.
Rescheduled reschedule(const std::string& original_date, const Schedule& current, const ScheduleRequest& request);

}  // namespace matwise::classes
