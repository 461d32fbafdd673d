import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type { AttendanceEntry, BulkMarkRequest, BulkMarkResult, StudentClassStatus } from './types';

const classPath = (classId: number) => `/api/classes/${classId}`;

export const attendanceMarkingApi = {
  markSingleAttendance: (classId: number, studentId: number, data: { status: StudentClassStatus }) =>
    payloadOf<AttendanceEntry>(apiClient.post(`${classPath(classId)}/students/${studentId}/attendance`, data)),
  bulkMarkAttendance: (classId: number, data: BulkMarkRequest) =>
    payloadOf<BulkMarkResult>(apiClient.post(`${classPath(classId)}/attendance/bulk`, data)),
  getClassAttendance: (classId: number) =>
    payloadOf<AttendanceEntry[]>(apiClient.get(`${classPath(classId)}/attendance`)),
};
