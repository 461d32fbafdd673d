import { useQuery } from '@tanstack/react-query';
import { shouldRetryQuery } from '@/lib/queryClient';
import { attendanceApi } from '../api';
import { statisticsKeys, type StatsSubject } from './keys';
import { timeseriesParamsComplete } from './statsRules';
import type { AttendancePeriod, BulkCountsRequest, TimeseriesParams, TopStudentsParams } from './types';

const MINUTE = 60_000;
const TOP_STUDENTS_LIMIT = 10;

/** The member's figures for a period; nothing is asked without an academy. */
export function useAttendanceStatistics(subject: StatsSubject | null, academyId: number | null, period: AttendancePeriod) {
  return useQuery({
    queryKey:
      subject === 'me'
        ? statisticsKeys.myAttendance(academyId ?? 0, period)
        : statisticsKeys.userAttendance(subject ?? 0, academyId ?? 0, period),
    queryFn: () =>
      subject === 'me'
        ? attendanceApi.getMyAttendance(academyId!, period)
        : attendanceApi.getUserAttendance(subject!, academyId!, period),
    enabled: subject !== null && academyId !== null,
    staleTime: 10 * MINUTE,
    gcTime: 30 * MINUTE,
  });
}

export function useAttendanceByTag(subject: StatsSubject | null, academyId: number | null, period: AttendancePeriod) {
  return useQuery({
    queryKey: statisticsKeys.byTag(subject ?? 0, academyId ?? 0, period),
    queryFn: () =>
      subject === 'me'
        ? attendanceApi.getMyAttendanceByTag(academyId!, period)
        : attendanceApi.getUserAttendanceByTag(subject!, academyId!, period),
    enabled: subject !== null && academyId !== null,
    staleTime: 10 * MINUTE,
    gcTime: 30 * MINUTE,
  });
}

// A series is asked for only once its period is complete: the server refuses
// a year without its number, a month without its year, a range without an end.
const seriesEnabled = (subject: StatsSubject | null, academyId: number | null, params: TimeseriesParams) =>
  subject !== null && academyId !== null && timeseriesParamsComplete(params);

export function useWeeklyTimeseries(subject: StatsSubject | null, academyId: number | null, params: TimeseriesParams) {
  return useQuery({
    queryKey:
      subject === 'me'
        ? statisticsKeys.myWeekly(academyId ?? 0, params)
        : statisticsKeys.userWeekly(subject ?? 0, academyId ?? 0, params),
    queryFn: () =>
      subject === 'me'
        ? attendanceApi.getMyWeeklyTimeseries(academyId!, params)
        : attendanceApi.getUserWeeklyTimeseries(subject!, academyId!, params),
    enabled: seriesEnabled(subject, academyId, params),
    staleTime: 5 * MINUTE,
    retry: shouldRetryQuery,
  });
}

export function useMonthlyTimeseries(subject: StatsSubject | null, academyId: number | null, params: TimeseriesParams) {
  return useQuery({
    queryKey:
      subject === 'me'
        ? statisticsKeys.myMonthly(academyId ?? 0, params)
        : statisticsKeys.userMonthly(subject ?? 0, academyId ?? 0, params),
    queryFn: () =>
      subject === 'me'
        ? attendanceApi.getMyMonthlyTimeseries(academyId!, params)
        : attendanceApi.getUserMonthlyTimeseries(subject!, academyId!, params),
    enabled: seriesEnabled(subject, academyId, params),
    staleTime: 5 * MINUTE,
    retry: shouldRetryQuery,
  });
}

export function useTopStudents(academyId: number | null, { period = 'total', limit = TOP_STUDENTS_LIMIT, ...filters }: TopStudentsParams = {}) {
  return useQuery({
    queryKey: statisticsKeys.topStudents(academyId ?? 0, period, limit, filters),
    queryFn: () => attendanceApi.getTopStudents(academyId!, { period, limit, ...filters }),
    enabled: academyId !== null,
    staleTime: MINUTE,
    refetchOnWindowFocus: true,
  });
}

export function useBulkAttendanceCounts(body: BulkCountsRequest | null) {
  return useQuery({
    queryKey: statisticsKeys.bulkCounts(body?.academy_id ?? 0, body?.user_ids ?? [], body?.period),
    queryFn: () => attendanceApi.bulkGetAttendanceCounts(body!),
    enabled: body !== null && body.user_ids.length > 0,
  });
}
