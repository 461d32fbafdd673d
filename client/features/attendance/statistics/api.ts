import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type {
  AttendancePeriod,
  AttendanceStatistics,
  BulkCounts,
  BulkCountsRequest,
  MonthlyTimeseries,
  TagAttendance,
  TimeseriesParams,
  TopStudent,
  TopStudentsParams,
  WeeklyTimeseries,
} from './types';

const given = (params: object) =>
  Object.fromEntries(Object.entries(params).filter(([, value]) => value !== undefined && value !== null && value !== ''));

const me = '/api/users/me/attendance';
const user = (userId: number) => `/api/users/${userId}/attendance`;

export const attendanceStatisticsApi = {
  getMyAttendance: (academyId: number, period: AttendancePeriod = 'total') =>
    payloadOf<AttendanceStatistics>(apiClient.get(me, { params: { academy_id: academyId, period } })),
  getUserAttendance: (userId: number, academyId: number, period: AttendancePeriod = 'total') =>
    payloadOf<AttendanceStatistics>(apiClient.get(user(userId), { params: { academy_id: academyId, period } })),
  bulkGetAttendanceCounts: (body: BulkCountsRequest) =>
    payloadOf<BulkCounts>(apiClient.post('/api/users/attendance/bulk', body)),
  getTopStudents: (academyId: number, params: TopStudentsParams = {}) =>
    payloadOf<{ students?: TopStudent[] }>(
      apiClient.get(`/api/academies/${academyId}/analytics/top-students`, { params: given(params) }),
    ).then((answer) => answer?.students ?? []),
  getMyWeeklyTimeseries: (academyId: number, params: TimeseriesParams) =>
    payloadOf<WeeklyTimeseries>(apiClient.get(`${me}/timeseries/weekly`, { params: { ...given(params), academy_id: academyId } })),
  getMyMonthlyTimeseries: (academyId: number, params: TimeseriesParams) =>
    payloadOf<MonthlyTimeseries>(apiClient.get(`${me}/timeseries/monthly`, { params: { ...given(params), academy_id: academyId } })),
  getUserWeeklyTimeseries: (userId: number, academyId: number, params: TimeseriesParams) =>
    payloadOf<WeeklyTimeseries>(
      apiClient.get(`${user(userId)}/timeseries/weekly`, { params: { ...given(params), academy_id: academyId } }),
    ),
  getUserMonthlyTimeseries: (userId: number, academyId: number, params: TimeseriesParams) =>
    payloadOf<MonthlyTimeseries>(
      apiClient.get(`${user(userId)}/timeseries/monthly`, { params: { ...given(params), academy_id: academyId } }),
    ),
  getMyAttendanceByTag: (academyId: number, period: AttendancePeriod) =>
    payloadOf<TagAttendance[]>(apiClient.get(`${me}/by-tag`, { params: { academy_id: academyId, period } })),
  getUserAttendanceByTag: (userId: number, academyId: number, period: AttendancePeriod) =>
    payloadOf<TagAttendance[]>(apiClient.get(`${user(userId)}/by-tag`, { params: { academy_id: academyId, period } })),
};
