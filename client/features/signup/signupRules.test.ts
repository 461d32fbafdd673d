import { describe, expect, it } from 'vitest';
import { EMPTY_SIGNUP, graduationFormPath, isOldEnough, latestBeltColor, signupErrorType, signupProblems } from './signupRules';

const today = new Date(2026, 11, 15);

describe('isOldEnough', () => {
  it.each([
    ['2024-12-15', true], // exactly two years ago today
    ['2024-12-16', false], // one day short
    ['1990-01-01', true],
  ])('%s → %s', (birthday, expected) => {
    expect(isOldEnough(birthday, today)).toBe(expected);
  });

  it('takes 28 February for a 29 February two years back', () => {
    expect(isOldEnough('2026-02-28', new Date(2028, 1, 29))).toBe(true);
    expect(isOldEnough('2026-03-01', new Date(2028, 1, 29))).toBe(false);
  });
});

describe('signupProblems', () => {
  const valid = {
    ...EMPTY_SIGNUP,
    firstName: 'Léa',
    lastName: 'Martin',
    email: ' lea@example.org ',
    phoneNumber: '+33612345678',
    password: 'Kimura-2041!',
    birthday: '1995-04-02',
    gender: 'female',
    weightCategory: 'pluma',
  };

  it('accepts a complete form', () => {
    expect(signupProblems(valid, { athlete: true, graduationCount: 1, today })).toEqual({});
  });

  it('asks the athlete fields only of members', () => {
    const owner = { ...valid, gender: '', weightCategory: '' };
    expect(signupProblems(owner, { athlete: false, graduationCount: 0, today })).toEqual({});
    expect(Object.keys(signupProblems(owner, { athlete: true, graduationCount: 0, today }))).toEqual([
      'gender',
      'weightCategory',
      'graduations',
    ]);
  });

  it('names each broken field with its message', () => {
    const problems = signupProblems({ ...EMPTY_SIGNUP, email: 'nope', birthday: '2025-01-01' }, { athlete: false, graduationCount: 0, today });
    expect(problems).toEqual({
      firstName: { key: 'validation:firstName.required' },
      lastName: { key: 'validation:lastName.required' },
      email: { key: 'validation:email.invalid' },
      phoneNumber: { key: 'validation:phone.required' },
      password: { key: 'validation:password.minLength', values: { min: 8 } },
      birthday: { key: 'validation:birthday.tooYoung', values: { min: 2 } },
    });
  });
});

describe('latestBeltColor', () => {
  it('takes the most recently awarded belt, whatever the order of entry', () => {
    expect(
      latestBeltColor([
        { beltColor: 'purple', dateAwarded: '2022-06-01T00:00:00.000Z' },
        { beltColor: 'brown', dateAwarded: '2024-03-01T00:00:00.000Z' },
        { beltColor: 'blue', dateAwarded: '2019-01-01T00:00:00.000Z' },
      ]),
    ).toBe('brown');
    expect(latestBeltColor([])).toBe('');
  });
});

describe('signupErrorType', () => {
  it.each([
    ['Network Error', 'network_error'],
    ['Request timeout after 30000 ms', 'network_error'],
    ['Un compte existe déjà avec cet email', 'unknown'],
  ])('%s → %s', (message, type) => {
    expect(signupErrorType(message)).toBe(type);
  });
});

describe('graduationFormPath', () => {
  it('passes the date of birth only when known', () => {
    expect(graduationFormPath('')).toBe('/graduation-form?mode=signup');
    expect(graduationFormPath('2001-02-03')).toBe('/graduation-form?mode=signup&birthday=2001-02-03');
  });
});
