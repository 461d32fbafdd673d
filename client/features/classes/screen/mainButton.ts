// The button at the foot of the class screen, by the user's standing towards the class.
import type { EnrollmentState } from '../enrollmentState';

export type MainAction = 'join' | 'leave' | 'login' | null;
export type QrLink = 'scan' | 'display' | null;

export interface MainButton {
  /** Key under `classScreen.main`. */
  label: string;
  action: MainAction;
  disabled: boolean;
  qr: QrLink;
}

export function mainButtonOf(state: EnrollmentState, { full, canMarkAttendance }: { full: boolean; canMarkAttendance: boolean }): MainButton {
  const shown = (label: string, action: MainAction = null, disabled = action === null, qr: QrLink = null): MainButton => ({
    label,
    action,
    disabled,
    qr,
  });
  switch (state) {
    case 'past':
      return shown('ended');
    case 'canceled':
      return shown('canceled');
    case 'not_authenticated':
      return shown('login', 'login');
    case 'enrolled_as_student':
      return shown('leave', 'leave', false, 'scan');
    case 'enrolled_attended':
      return shown('attended');
    case 'enrolled_as_professor':
      return shown('professor', null, true, canMarkAttendance ? 'display' : null);
    case 'enrolled_as_assistant':
      return shown('assistant', null, true, canMarkAttendance ? 'display' : null);
    default:
      return full ? shown('full') : shown('join', 'join');
  }
}

export const qrDisplayHref = (classId: number, title: string) =>
  `/qr-attendance-display?classId=${classId}&classTitle=${encodeURIComponent(title)}`;
export const QR_SCAN_HREF = '/qr-attendance-scan';
