import { brokenPasswordRules, EMAIL_PATTERN } from './passwordRules';

describe('brokenPasswordRules', () => {
  it.each<[string, string, string[]]>([
    ['a good password', 'Judo2024!', []],
    ['too short', 'Ju2!', ['minLength']],
    ['too long', `A1!${'a'.repeat(48)}`, ['maxLength']],
    ['no capital', 'judo2024!', ['uppercase']],
    ['no digit', 'Judoka!!', ['digit']],
    ['a special character outside the set', 'Judo2024-', ['specialChar']],
    ['each of the set counts', 'Judo2024"', []],
    ['empty', '', ['minLength', 'uppercase', 'digit', 'specialChar']],
  ])('%s', (_name, password, expected) => {
    expect(brokenPasswordRules(password)).toEqual(expected);
  });
});

describe('EMAIL_PATTERN', () => {
  it.each([
    ['ana@example.com', true],
    ['ana@example', false],
    ['ana lima@example.com', false],
    ['@example.com', false],
  ])('%s', (email, valid) => {
    expect(EMAIL_PATTERN.test(email)).toBe(valid);
  });
});
