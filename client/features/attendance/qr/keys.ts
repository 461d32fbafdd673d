// Query keys of the QR check-in, and the keys of other resources a check-in
// changes, in the exact shape their owners use.
import { markingKeys } from '../marking/keys';
import { statisticsKeys } from '../statistics/keys';

export const QR_TOKEN_QUERY_KEY = 'qr-token';

export const qrKeys = {
  activeToken: (classId: number) => [QR_TOKEN_QUERY_KEY, classId] as const,
};

export const checkInRefreshes = {
  classAttendance: markingKeys.classAttendance,
  class: markingKeys.classRecord,
  myAttendance: statisticsKeys.myAttendanceAll,
  calendar: () => ['calendar'] as const,
};
