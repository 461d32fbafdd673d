// Query keys of the members' attendance statistics.
import type { AttendancePeriod, TimeseriesParams, TopStudentsParams } from './types';

/** "me" stands for the signed-in member, whose figures come from the /me endpoints. */
export type StatsSubject = 'me' | number;

export const statisticsKeys = {
  myAttendanceAll: () => ['my-attendance'] as const,
  myAttendance: (academyId: number, period: AttendancePeriod) => ['my-attendance', academyId, period] as const,
  userAttendance: (userId: number, academyId: number, period: AttendancePeriod) =>
    ['user-attendance', userId, academyId, period] as const,
  byTag: (subject: StatsSubject, academyId: number, period: AttendancePeriod) =>
    ['user-attendance-by-tag', subject, academyId, period] as const,
  myWeekly: (academyId: number, params: TimeseriesParams) => ['my-weekly-timeseries', academyId, params] as const,
  userWeekly: (userId: number, academyId: number, params: TimeseriesParams) =>
    ['user-weekly-timeseries', userId, academyId, params] as const,
  myMonthly: (academyId: number, params: TimeseriesParams) => ['my-monthly-timeseries', academyId, params] as const,
  userMonthly: (userId: number, academyId: number, params: TimeseriesParams) =>
    ['user-monthly-timeseries', userId, academyId, params] as const,
  topStudents: (academyId: number, period: AttendancePeriod, limit: number, filters: Omit<TopStudentsParams, 'period' | 'limit'>) =>
    ['academy-top-students', academyId, period, limit, filters] as const,
  bulkCounts: (academyId: number, userIds: readonly number[], period: AttendancePeriod | undefined) =>
    ['attendance-counts', academyId, userIds, period] as const,
};
