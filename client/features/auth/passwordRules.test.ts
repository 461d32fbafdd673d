import { describe, expect, it } from 'vitest';
import { passwordChecklist, passwordProblem } from './passwordRules';

describe('passwordProblem', () => {
  it.each([
    ['Ab1!', 'password.minLength'],
    [`Ab1!${'x'.repeat(47)}`, 'password.maxLength'],
    ['abcdefg1!', 'password.uppercase'],
    ['Abcdefgh!', 'password.digit'],
    ['Abcdefg12', 'password.specialChar'],
    ['Abcdefg1"', null],
    [`Ab1!${'x'.repeat(46)}`, null],
  ])('%s → %s', (password, key) => {
    expect(passwordProblem(password)?.key ?? null).toBe(key);
  });

  it('reports the length before anything else', () => {
    expect(passwordProblem('')).toEqual({ key: 'password.minLength', values: { min: 8 } });
  });
});

describe('passwordChecklist', () => {
  it('marks each line on its own', () => {
    expect(passwordChecklist('abcdefgh').map((l) => l.met)).toEqual([true, false, false, false]);
    expect(passwordChecklist('A1{').map((l) => l.met)).toEqual([false, true, true, true]);
  });
});
