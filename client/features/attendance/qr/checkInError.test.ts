import { checkInErrorKey } from './checkInError';

describe('checkInErrorKey', () => {
  it.each([
    ['QR token not found', 'validate.errors.invalidToken'],
    ['Jeton QR introuvable', 'validate.errors.invalidToken'],
    // "not found" outranks "expired" when a message says both.
    ['Token not found or expired', 'validate.errors.invalidToken'],
    ['This QR code has expired', 'validate.errors.expired'],
    ['The code expire time has passed', 'validate.errors.expired'],
    ['You are not enrolled in this class', 'validate.errors.notEnrolled'],
    ["Vous n'êtes pas inscrit à ce cours", 'validate.errors.notEnrolled'],
    ['Attendance already validated', 'validate.errors.alreadyValidated'],
    ['Presence deja validee', 'validate.errors.alreadyValidated'],
    ['Check-in is only open within the class window', 'validate.errors.outsideWindow'],
    ['Hors de la plage de temps du cours', 'validate.errors.outsideWindow'],
    ['Your enrollment was canceled', 'validate.errors.enrollmentCanceled'],
    ['Inscription annulee', 'validate.errors.enrollmentCanceled'],
    // Earlier fragments win: "not enrolled" is tried before "canceled".
    ['You are not enrolled; class canceled', 'validate.errors.notEnrolled'],
    // The tests are case-sensitive.
    ['Not Found', null],
    ['Something else went wrong', null],
    ['', null],
    [undefined, null],
  ])('%j → %s', (message, key) => {
    expect(checkInErrorKey(message)).toBe(key);
  });
});
