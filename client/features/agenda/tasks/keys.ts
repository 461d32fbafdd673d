// Attendance marking refreshes ["tasks"] already: the list shares that first member.
import { TASKS_QUERY_KEY } from '@/features/attendance/marking/keys';

export { TASKS_QUERY_KEY };

export const taskKeys = {
  all: () => [TASKS_QUERY_KEY] as const,
  list: (academyId: number, language: string) => [TASKS_QUERY_KEY, academyId, language] as const,
};
