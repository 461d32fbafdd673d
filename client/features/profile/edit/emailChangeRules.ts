// The e-mail change dialog: the address and code checks, the countdown, and
// the texts of the server's refusals.
import { isValidEmail } from '@/features/auth/loginRules';

export const CODE_LENGTH = 6;

/** Message key (namespace profile) of what is wrong with the new address, or null. */
export function newEmailError(newEmail: string, currentEmail: string): string | null {
  const address = newEmail.trim();
  if (!address) return 'emailChange.errors.emailRequired';
  if (!isValidEmail(address)) return 'emailChange.errors.invalidEmailFormat';
  if (address.toLowerCase() === currentEmail.trim().toLowerCase()) return 'emailChange.errors.emailUnchanged';
  return null;
}

/** Only digits, at most six: what the code input keeps of what was typed or pasted. */
export function sanitizeCode(typed: string): string {
  return typed.replace(/\D/g, '').slice(0, CODE_LENGTH);
}

export function codeError(code: string): string | null {
  if (!code) return 'emailChange.errors.codeRequired';
  if (!new RegExp(`^\\d{${CODE_LENGTH}}$`).test(code)) return 'emailChange.errors.codeLength';
  return null;
}

/** Whole seconds left before the deadline, never below zero. */
export function secondsLeft(deadline: number, now: number): number {
  return Math.max(0, Math.ceil((deadline - now) / 1000));
}

/** "m:ss". */
export function formatCountdown(seconds: number): string {
  const minutes = Math.floor(seconds / 60);
  return `${minutes}:${String(seconds % 60).padStart(2, '0')}`;
}

// Searched in this order: the first found wins ("expired" before "invalid_code").
const ERROR_TEXTS: readonly (readonly [string, string])[] = [
  ['email_required', 'emailChange.errors.emailRequired'],
  ['invalid_email_format', 'emailChange.errors.invalidEmailFormat'],
  ['email_unchanged', 'emailChange.errors.emailUnchanged'],
  ['email_already_in_use', 'emailChange.errors.emailAlreadyInUse'],
  ['rate_limited', 'emailChange.errors.rateLimited'],
  ['daily_limit_exceeded', 'emailChange.errors.dailyLimitExceeded'],
  ['verification_not_found', 'emailChange.errors.verificationNotFound'],
  ['already_used', 'emailChange.errors.alreadyUsed'],
  ['expired', 'emailChange.errors.expired'],
  ['invalid_code', 'emailChange.errors.invalidCode'],
  ['too_many_attempts', 'emailChange.errors.tooManyAttempts'],
];

/** Message key for a failed request, read from the error's code and message. */
export function emailChangeErrorKey(error: unknown): string {
  const { code, message } = (error ?? {}) as { code?: unknown; message?: unknown };
  const haystack = [code, message]
    .filter((part): part is string => typeof part === 'string')
    .join(' ')
    .toLowerCase();
  return ERROR_TEXTS.find(([needle]) => haystack.includes(needle))?.[1] ?? 'emailChange.errors.generic';
}
