import { useMutation, useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { classKeys } from '@/features/classes/keys';
import { qrAttendanceApi } from './api';
import { checkInRefreshes, qrKeys } from './keys';
import type { AttendanceValidation, QrDuration } from './types';

const MINUTE = 60_000;

/** The class's active code; asked again every minute, since a scan elsewhere or expiry changes it. */
export function useActiveQrToken(classId: number | null) {
  return useQuery({
    queryKey: qrKeys.activeToken(classId ?? 0),
    queryFn: () => qrAttendanceApi.getActiveToken(classId!),
    enabled: classId !== null && classId > 0,
    staleTime: MINUTE,
    refetchInterval: MINUTE,
  });
}

const refreshToken = (qc: QueryClient, classId: number) => qc.invalidateQueries({ queryKey: qrKeys.activeToken(classId) });

export function useGenerateQrToken(classId: number) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: (expiresInMinutes: QrDuration) => qrAttendanceApi.generateToken(classId, { expiresInMinutes }),
    onSuccess: (token) => {
      // Drawn at once; the refetch confirms it.
      qc.setQueryData(qrKeys.activeToken(classId), { has_active_token: true, token });
      return refreshToken(qc, classId);
    },
  });
}

export function useDeactivateQrToken(classId: number) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: (tokenId: number) => qrAttendanceApi.deactivateToken(classId, tokenId),
    onSuccess: () => refreshToken(qc, classId),
  });
}

/** What a check-in changes: the class's attendance and the class, the member's figures and every calendar. */
export function refreshAfterCheckIn(qc: QueryClient, { class_id: classId }: AttendanceValidation) {
  return Promise.all([
    qc.invalidateQueries({ queryKey: checkInRefreshes.classAttendance(classId) }),
    qc.invalidateQueries({ queryKey: checkInRefreshes.class(classId) }),
    // The class screen holds the class under its academy: ["classes", academyId, classId].
    qc.invalidateQueries({
      queryKey: classKeys.all(),
      predicate: ({ queryKey }) => queryKey.length === 3 && queryKey[2] === classId,
    }),
    qc.invalidateQueries({ queryKey: checkInRefreshes.myAttendance() }),
    qc.invalidateQueries({ queryKey: checkInRefreshes.calendar() }),
  ]);
}

export function useValidateAttendance() {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: (token: string) => qrAttendanceApi.validateAttendance(token),
    onSuccess: (result) => refreshAfterCheckIn(qc, result),
  });
}
