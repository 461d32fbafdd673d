import { isValidEmail } from '@/features/auth/loginRules';
import { passwordProblem, type PasswordProblem } from '@/features/auth/passwordRules';

/** The youngest a member may be when the account is made, in years. */
export const MIN_AGE_YEARS = 2;
/** Where the date-of-birth picker opens. */
export const BIRTHDAY_PICKER_START = new Date(2000, 6, 15);

export const GENDERS = ['male', 'female'] as const;

export interface SignupValues {
  firstName: string;
  lastName: string;
  email: string;
  phoneNumber: string;
  password: string;
  /** YYYY-MM-DD, or empty. */
  birthday: string;
  gender: string;
  weightCategory: string;
}

export const EMPTY_SIGNUP: SignupValues = {
  firstName: '',
  lastName: '',
  email: '',
  phoneNumber: '',
  password: '',
  birthday: '',
  gender: '',
  weightCategory: '',
};

export type SignupField = keyof SignupValues | 'graduations';
/** A text key (namespace prefixed) and its values. */
export type SignupProblem = PasswordProblem;

/** Fields in the order a failed form scrolls to the first invalid one. */
export const SCROLL_ORDER: SignupField[] = ['firstName', 'email', 'password', 'phoneNumber', 'birthday', 'gender', 'weightCategory', 'graduations'];

function localDay(date: Date): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** Born on or before this day `min` years ago (29 February falls back to the 28th). */
export function isOldEnough(birthday: string, today: Date, min = MIN_AGE_YEARS): boolean {
  const year = today.getFullYear() - min;
  const month = today.getMonth();
  const lastDay = new Date(year, month + 1, 0).getDate();
  const limit = new Date(year, month, Math.min(today.getDate(), lastDay));
  return birthday <= localDay(limit);
}

/**
 * What is wrong with the form, field by field; athlete fields only on the
 * member's sign-up, graduations only when the form collects them (count not null).
 */
export function signupProblems(
  values: SignupValues,
  options: { athlete: boolean; graduationCount: number | null; today: Date },
): Partial<Record<SignupField, SignupProblem>> {
  const found: Partial<Record<SignupField, SignupProblem>> = {};
  if (!values.firstName.trim()) found.firstName = { key: 'validation:firstName.required' };
  if (!values.lastName.trim()) found.lastName = { key: 'validation:lastName.required' };
  if (!isValidEmail(values.email)) found.email = { key: 'validation:email.invalid' };
  if (!values.phoneNumber.trim()) found.phoneNumber = { key: 'validation:phone.required' };
  const password = passwordProblem(values.password);
  if (password) found.password = { key: `validation:${password.key}`, values: password.values };
  if (!values.birthday) found.birthday = { key: 'validation:birthday.required' };
  else if (!isOldEnough(values.birthday, options.today)) {
    found.birthday = { key: 'validation:birthday.tooYoung', values: { min: MIN_AGE_YEARS } };
  }
  if (options.athlete) {
    if (!GENDERS.includes(values.gender as (typeof GENDERS)[number])) found.gender = { key: 'validation:gender.required' };
    if (!values.weightCategory) found.weightCategory = { key: 'validation:weightCategory.required' };
    if (options.graduationCount === 0) found.graduations = { key: 'auth:signup.graduationRequired' };
  }
  return found;
}

/** The belt of the most recently awarded graduation: the account's belt colour. */
export function latestBeltColor(graduations: readonly { beltColor: string; dateAwarded: string }[]): string {
  let latest: { beltColor: string; dateAwarded: string } | null = null;
  for (const graduation of graduations) {
    if (!latest || graduation.dateAwarded > latest.dateAwarded) latest = graduation;
  }
  return latest?.beltColor ?? '';
}

/** The graduation form in its sign-up mode, told the date of birth when known (it picks the belt category). */
export function graduationFormPath(birthday: string): string {
  return `/graduation-form?mode=signup${birthday ? `&birthday=${encodeURIComponent(birthday)}` : ''}`;
}

/** "signup_failed" error type: a network failure or anything else. */
export function signupErrorType(message: string): 'network_error' | 'unknown' {
  const text = message.toLowerCase();
  return text.includes('network') || text.includes('timeout') || text.includes('time-out') || text.includes('timed out')
    ? 'network_error'
    : 'unknown';
}
