// Password rules of accounts created for someone else or activated from a
// link: 8 to 50 characters with a capital letter, a digit and one of twenty
// special characters.

export const PASSWORD_MIN = 8;
export const PASSWORD_MAX = 50;
const SPECIAL = /[!@#$%^&*(),.?":{}|<>]/;

export type PasswordRule = 'minLength' | 'maxLength' | 'uppercase' | 'digit' | 'specialChar';

/** The rules checked in order; the first broken one is the one to report. */
export function brokenPasswordRules(password: string): PasswordRule[] {
  const broken: PasswordRule[] = [];
  if (password.length < PASSWORD_MIN) broken.push('minLength');
  if (password.length > PASSWORD_MAX) broken.push('maxLength');
  if (!/[A-Z]/.test(password)) broken.push('uppercase');
  if (!/[0-9]/.test(password)) broken.push('digit');
  if (!SPECIAL.test(password)) broken.push('specialChar');
  return broken;
}

/** The four lines of the checklist under the field. */
export const CHECKLIST: readonly PasswordRule[] = ['minLength', 'uppercase', 'digit', 'specialChar'];

export const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
