/** The password rules of sign-up, password reset and account activation. */
export const PASSWORD_MIN = 8;
export const PASSWORD_MAX = 50;
export const PASSWORD_SPECIAL_CHARS = '!@#$%^&*(),.?":{}|<>';

const UPPERCASE = /[A-Z]/;
const DIGIT = /[0-9]/;

function hasSpecial(password: string): boolean {
  return [...password].some((ch) => PASSWORD_SPECIAL_CHARS.includes(ch));
}

export interface PasswordProblem {
  /** A key of the validation namespace. */
  key: string;
  values?: Record<string, number>;
}

/** The first rule the password breaks, in the order the form reports them; null when it passes. */
export function passwordProblem(password: string): PasswordProblem | null {
  const length = [...password].length;
  if (length < PASSWORD_MIN) return { key: 'password.minLength', values: { min: PASSWORD_MIN } };
  if (length > PASSWORD_MAX) return { key: 'password.maxLength', values: { max: PASSWORD_MAX } };
  if (!UPPERCASE.test(password)) return { key: 'password.uppercase' };
  if (!DIGIT.test(password)) return { key: 'password.digit' };
  if (!hasSpecial(password)) return { key: 'password.specialChar' };
  return null;
}

export type ChecklistLine = 'minLength' | 'uppercase' | 'digit' | 'specialChar';

/** The four lines of the live checklist under a new-password field, each met or not. */
export function passwordChecklist(password: string): { line: ChecklistLine; met: boolean }[] {
  return [
    { line: 'minLength', met: [...password].length >= PASSWORD_MIN },
    { line: 'uppercase', met: UPPERCASE.test(password) },
    { line: 'digit', met: DIGIT.test(password) },
    { line: 'specialChar', met: hasSpecial(password) },
  ];
}
