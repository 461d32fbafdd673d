/*
 * Applies one update's date and status request to a class's schedule without touching storage. It
 * returns the new schedule plus an optional refusal or faulty field name, which the caller turns
 * into errors before deciding whether to store anything.
 */
#include "classes/rules.hpp"

#include "db/time.hpp"

namespace matwise::classes {

Rescheduled reschedule(const std::string& original_date, const Schedule& current, const ScheduleRequest& r) {
  Rescheduled out{current, std::nullopt, std::nullopt};
  auto& s = out.schedule;
  // This is tested before the canceled-class refusal, so canceling an already canceled class
  // yields no refusal, and any date sent along with "canceled" is ignored.
  if (r.status == "canceled") {
    s.status = "canceled";
    return out;
  }
  // Resending the current status with no date changes nothing and is not an error.
  const bool changes = r.actual_date || (r.status && *r.status != current.status);
  if (!changes) return out;
  if (current.status == "canceled") {
    out.refused = "class_canceled";
  } else if (r.actual_date) {
    // Instants, not texts: both are stored forms, but compare what they mean.
    const auto asked = db::parse_utc(*r.actual_date), scheduled_at = db::parse_utc(original_date);
    const bool scheduled = asked && scheduled_at ? *asked == *scheduled_at : *r.actual_date == original_date;
    if (r.status && *r.status != (scheduled ? "normal" : "moved")) out.bad_field = "status";
    s.status = scheduled ? "normal" : "moved";
    s.actual_date = scheduled ? std::nullopt : r.actual_date;
  } else if (r.status == "normal") {
    s = {"normal", std::nullopt};
  } else {
    out.bad_field = "actual_date";  // "moved" says nothing of where to
  }
  return out;
}

}  // namespace matwise::classes
