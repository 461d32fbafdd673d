import type { EnrollmentState } from '../enrollmentState';
import { mainButtonOf, qrDisplayHref, type MainButton } from './mainButton';

describe('mainButtonOf', () => {
  it.each<[EnrollmentState, { full?: boolean; canMarkAttendance?: boolean }, Partial<MainButton>]>([
    ['past', {}, { label: 'ended', action: null, disabled: true, qr: null }],
    ['canceled', {}, { label: 'canceled', disabled: true }],
    ['not_authenticated', {}, { label: 'login', action: 'login', disabled: false }],
    ['enrolled_as_student', {}, { label: 'leave', action: 'leave', qr: 'scan' }],
    ['enrolled_attended', {}, { label: 'attended', action: null, qr: null }],
    ['enrolled_as_professor', { canMarkAttendance: true }, { label: 'professor', disabled: true, qr: 'display' }],
    ['enrolled_as_assistant', { canMarkAttendance: false }, { label: 'assistant', qr: null }],
    ['can_enroll', {}, { label: 'join', action: 'join', disabled: false }],
    ['can_enroll', { full: true }, { label: 'full', action: null, disabled: true }],
  ])('%s %j', (state, flags, expected) => {
    expect(mainButtonOf(state, { full: false, canMarkAttendance: false, ...flags })).toMatchObject(expected);
  });

  it('sends the title to the QR display encoded', () => {
    expect(qrDisplayHref(10, 'Jiu-jitsu & grappling')).toBe('/qr-attendance-display?classId=10&classTitle=Jiu-jitsu%20%26%20grappling');
  });
});
