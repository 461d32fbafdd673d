import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import { extractTokenFromQRData } from './qrData';
import type { ActiveQrToken, AttendanceValidation, QrDuration, QrToken } from './types';

const tokenPath = (classId: number) => `/api/classes/${classId}/attendance/qr-token`;

export const qrAttendanceApi = {
  generateToken: (classId: number, options: { expiresInMinutes?: QrDuration } = {}) =>
    payloadOf<QrToken>(
      apiClient.post(
        tokenPath(classId),
        options.expiresInMinutes === undefined ? {} : { expires_in_minutes: options.expiresInMinutes },
      ),
    ),
  getActiveToken: (classId: number) => payloadOf<ActiveQrToken>(apiClient.get(tokenPath(classId))),
  deactivateToken: (classId: number, tokenId: number) =>
    apiClient.delete(`${tokenPath(classId)}/${tokenId}`).then(() => undefined),
  validateAttendance: (token: string) =>
    payloadOf<AttendanceValidation>(apiClient.post('/api/classes/attendance/validate', { token })),
  extractTokenFromQRData,
};
