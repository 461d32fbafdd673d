/** The schedule tab's content: day, week or month view of the academy's timetable. */
export function ScheduleView() {
  return null;
}
