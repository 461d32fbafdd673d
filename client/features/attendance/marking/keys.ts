// Query keys of hand-marked attendance, and the keys of other resources a
// marking refreshes.
export const CLASS_ATTENDANCE_QUERY_KEY = 'class-attendance';
// The task list hands out "mark attendance" tasks: every tasks query starts with this.
export const TASKS_QUERY_KEY = 'tasks';

export const markingKeys = {
  classAttendance: (classId: number) => [CLASS_ATTENDANCE_QUERY_KEY, classId] as const,
  classRecord: (classId: number) => ['class', classId] as const,
  tasks: () => [TASKS_QUERY_KEY] as const,
};
