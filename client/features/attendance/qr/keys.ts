// Query keys of the QR check-in, and the keys of other resources a check-in
// changes, in the exact shape their owners use.
export const QR_TOKEN_QUERY_KEY = 'qr-token';

export const qrKeys = {
  activeToken: (classId: number) => [QR_TOKEN_QUERY_KEY, classId] as const,
};

export const checkInRefreshes = {
  classAttendance: (classId: number) => ['class-attendance', classId] as const,
  class: (classId: number) => ['class', classId] as const,
  myAttendance: () => ['my-attendance'] as const,
  calendar: () => ['calendar'] as const,
};
