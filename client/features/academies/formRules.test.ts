import { Config } from '@/constants/Config';
import { isValidAcademyEmail, joinCodeProblem, normalizeFacebookUrl, normalizeInstagramUrl, normalizeLinks, normalizeUrl } from './formRules';

describe('link normalisation', () => {
  it.each([
    { fn: normalizeUrl, input: '  ', expected: '' },
    { fn: normalizeUrl, input: 'lyon-bjj.fr', expected: 'https://lyon-bjj.fr' },
    { fn: normalizeUrl, input: 'HTTP://lyon-bjj.fr', expected: 'HTTP://lyon-bjj.fr' },
    { fn: normalizeInstagramUrl, input: '@lyonbjj', expected: `${Config.instagramBaseUrl}/lyonbjj` },
    { fn: normalizeInstagramUrl, input: 'instagram.com/lyonbjj', expected: 'https://instagram.com/lyonbjj' },
    { fn: normalizeInstagramUrl, input: '@lyon.bjj', expected: 'https://@lyon.bjj' },
    { fn: normalizeFacebookUrl, input: 'lyonbjj', expected: `${Config.facebookBaseUrl}/lyonbjj` },
    { fn: normalizeFacebookUrl, input: ' https://fb.com/x ', expected: 'https://fb.com/x' },
  ])('$input → $expected', ({ fn, input, expected }) => {
    expect(fn(input)).toBe(expected);
  });

  it('leaves blank links out and names the ones that are no address', () => {
    expect(normalizeLinks({ website: 'lyon bjj', instagram_url: '@lyonbjj', facebook_url: '' })).toEqual({
      links: { instagram_url: `${Config.instagramBaseUrl}/lyonbjj` },
      invalid: ['website'],
    });
  });
});

describe('form checks', () => {
  it.each([
    ['', 'required'],
    ['   ', 'required'],
    [' AB1 ', 'tooShort'],
    [' ABCD ', null],
  ])('join code %j → %s', (code, problem) => {
    expect(joinCodeProblem(code)).toBe(problem);
  });

  it.each([
    ['ana@lyon-bjj.fr', true],
    ['ana@lyon', false],
    ['ana lima@lyon.fr', false],
    ['@lyon.fr', false],
  ])('e-mail %j → %s', (email, valid) => {
    expect(isValidAcademyEmail(email)).toBe(valid);
  });
});
