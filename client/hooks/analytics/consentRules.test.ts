import { CONSENT_MAX_AGE_MS, decideStoredConsent, isAppGroupFile, shouldShowConsentPrompt } from './consentRules';

const NOW = Date.parse('2025-06-15T12:00:00.000Z');
const DAY = 24 * 60 * 60 * 1000;
const daysAgo = (days: number) => new Date(NOW - days * DAY).toISOString();

describe('decideStoredConsent', () => {
  it.each([
    { name: 'never asked', answer: null, at: null, expected: 'unanswered' },
    { name: 'accepted 179 days ago', answer: true, at: daysAgo(179), expected: 'opt-in' },
    { name: 'declined 179 days ago', answer: false, at: daysAgo(179), expected: 'opt-out' },
    { name: 'accepted exactly 180 days ago', answer: true, at: new Date(NOW - CONSENT_MAX_AGE_MS).toISOString(), expected: 'opt-in' },
    { name: 'accepted 181 days ago', answer: true, at: daysAgo(181), expected: 'ask-again' },
    { name: 'declined 181 days ago', answer: false, at: daysAgo(181), expected: 'ask-again' },
    { name: 'declined without a time', answer: false, at: null, expected: 'ask-again' },
    { name: 'accepted with an unreadable time', answer: true, at: 'yesterday', expected: 'ask-again' },
  ] as const)('$name → $expected', ({ answer, at, expected }) => {
    expect(decideStoredConsent(answer, at, NOW)).toBe(expected);
  });
});

describe('shouldShowConsentPrompt', () => {
  const asking = { isHydrated: true, hasConsented: null, hasToken: true, inAppGroup: true };

  it.each([
    { name: 'unanswered inside the app with a token', input: asking, expected: true },
    { name: 'before the store is read', input: { ...asking, isHydrated: false }, expected: false },
    { name: 'without a session token', input: { ...asking, hasToken: false }, expected: false },
    { name: 'on a sign-in screen', input: { ...asking, inAppGroup: false }, expected: false },
    { name: 'once accepted', input: { ...asking, hasConsented: true }, expected: false },
    { name: 'once declined', input: { ...asking, hasConsented: false }, expected: false },
  ])('$name → $expected', ({ input, expected }) => {
    expect(shouldShowConsentPrompt(input)).toBe(expected);
  });
});

describe('isAppGroupFile', () => {
  it.each([
    { file: '(app)/(tabs)/feed', expected: true },
    { file: '(app)/owner/classes/index', expected: true },
    { file: '(auth)/login', expected: false },
    { file: 'edit-profile', expected: false },
    { file: 'environment-switcher', expected: false },
    { file: undefined, expected: false },
  ])('$file → $expected', ({ file, expected }) => {
    expect(isAppGroupFile(file)).toBe(expected);
  });
});
