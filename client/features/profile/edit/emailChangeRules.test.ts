import { describe, expect, it } from 'vitest';
import { ApiError } from '@/services/http/apiError';
import { codeError, emailChangeErrorKey, formatCountdown, newEmailError, sanitizeCode, secondsLeft } from './emailChangeRules';

describe('emailChangeErrorKey', () => {
  it.each<[string, unknown, string]>([
    ['a message naming rate_limited', new Error('Request refused: rate_limited'), 'emailChange.errors.rateLimited'],
    ['both expired and invalid_code: the first listed wins', new Error('invalid_code or expired'), 'emailChange.errors.expired'],
    ['the code of an API error with a translated message', Object.assign(new Error('Trop de tentatives'), { code: 'TOO_MANY_ATTEMPTS' }), 'emailChange.errors.tooManyAttempts'],
    ['email_already_in_use, not mistaken for a shorter code', { code: 'email_already_in_use' }, 'emailChange.errors.emailAlreadyInUse'],
    ['an unknown failure', new Error('Network down'), 'emailChange.errors.generic'],
    ['nothing at all', null, 'emailChange.errors.generic'],
  ])('%s', (_case, error, key) => {
    expect(emailChangeErrorKey(error)).toBe(key);
  });

  it('reads the code the API client puts on its errors', () => {
    const error = new ApiError('Please wait', 429, { code: 'daily_limit_exceeded' });
    expect(emailChangeErrorKey(error)).toBe('emailChange.errors.dailyLimitExceeded');
  });
});

describe('newEmailError', () => {
  it.each<[string, string | null]>([
    ['   ', 'emailChange.errors.emailRequired'],
    ['ana@example', 'emailChange.errors.invalidEmailFormat'],
    ['ana@@example.com', 'emailChange.errors.invalidEmailFormat'],
    ['a na@example.com', 'emailChange.errors.invalidEmailFormat'],
    [' ANA@Example.com ', 'emailChange.errors.emailUnchanged'],
    ['ana.lima@example.org', null],
  ])('%j', (typed, key) => {
    expect(newEmailError(typed, 'ana@example.com')).toBe(key);
  });
});

describe('the code', () => {
  it.each([
    ['12a3-45', '12345'],
    ['1234567', '123456'],
    ['١٢٣', ''],
  ])('keeps only six ASCII digits of %j', (typed, kept) => {
    expect(sanitizeCode(typed)).toBe(kept);
  });

  it.each<[string, string | null]>([
    ['', 'emailChange.errors.codeRequired'],
    ['12345', 'emailChange.errors.codeLength'],
    ['123456', null],
  ])('%j', (code, key) => {
    expect(codeError(code)).toBe(key);
  });
});

describe('the countdown', () => {
  it.each<[number, number, string]>([
    [15 * 60_000, 900, '15:00'],
    [61_500, 62, '1:02'],
    [999, 1, '0:01'],
    [-5_000, 0, '0:00'],
  ])('%i ms left shows %i s as %s', (left, seconds, text) => {
    const now = 1_000_000;
    expect(secondsLeft(now + left, now)).toBe(seconds);
    expect(formatCountdown(secondsLeft(now + left, now))).toBe(text);
  });
});
