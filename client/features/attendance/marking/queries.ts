import { useMutation, useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { classKeys } from '@/features/classes/keys';
import { attendanceApi } from '../api';
import { markingKeys } from './keys';
import type { BulkMarkRequest, StudentClassStatus } from './types';

const MINUTE = 60_000;

export function useClassAttendance(classId: number | null) {
  return useQuery({
    queryKey: markingKeys.classAttendance(classId ?? 0),
    queryFn: () => attendanceApi.getClassAttendance(classId!),
    enabled: classId !== null && classId > 0,
    staleTime: 2 * MINUTE,
  });
}

// A save refreshes the class (its students' statuses) and the tasks (the
// "mark attendance" task goes away) whatever came back: a refusal may follow
// a partial write, and the screens must show what the server holds.
function refreshAfterSave(qc: QueryClient, academyId: number | null, classId: number) {
  return Promise.all([
    qc.invalidateQueries({ queryKey: markingKeys.classRecord(classId) }),
    // The class screen and the marking screen read the class under this key.
    qc.invalidateQueries({ queryKey: classKeys.one(academyId ?? 0, classId) }),
    qc.invalidateQueries({ queryKey: markingKeys.tasks() }),
  ]);
}

export function useBulkMarkAttendance(academyId: number | null, classId: number) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: (data: BulkMarkRequest) => attendanceApi.bulkMarkAttendance(classId, data),
    onSettled: () => refreshAfterSave(qc, academyId, classId),
  });
}

export function useMarkSingleAttendance(academyId: number | null, classId: number) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: ({ studentId, status }: { studentId: number; status: StudentClassStatus }) =>
      attendanceApi.markSingleAttendance(classId, studentId, { status }),
    onSettled: () =>
      Promise.all([
        refreshAfterSave(qc, academyId, classId),
        qc.invalidateQueries({ queryKey: markingKeys.classAttendance(classId) }),
      ]),
  });
}
