import i18n from '@/lib/i18n';
import {
  formatCompetitionDate,
  formatLocaleDateLong,
  formatLocaleDatetime,
  formatLocaleTime,
  formatLocaleTimeRange,
  getDateFnsLocale,
  getSystemLocaleString,
  getSystemLocaleTag,
  preloadDateLocale,
} from '@/utils/dateLocale';

// Sunday 5 January 2025, 15:05 local time.
const day = new Date(2025, 0, 5, 15, 5);

afterEach(async () => {
  vi.restoreAllMocks();
  await i18n.changeLanguage('fr');
});

describe('dates in the interface language', () => {
  it('writes French without loading anything', () => {
    expect(formatCompetitionDate(day)).toBe('5 janv.');
    expect(formatCompetitionDate('2025-01-05')).toBe('5 janv.');
    expect(formatLocaleDateLong(day, 'fr')).toBe('dimanche 5 janvier');
  });

  it.each([
    { name: 'garbage text', value: 'not a date' },
    { name: 'an empty text', value: '' },
    { name: 'nothing', value: null },
    { name: 'an invalid Date', value: new Date(Number.NaN) },
  ])('gives empty text for $name', ({ value }) => {
    expect(formatCompetitionDate(value)).toBe('');
  });

  it('keeps French names until a language is loaded, then uses its own', async () => {
    await i18n.changeLanguage('en');
    expect(getDateFnsLocale('ja').code).toBe('fr');
    await Promise.all([preloadDateLocale('en'), preloadDateLocale('ja')]);
    expect(formatCompetitionDate(day)).toBe('5 Jan');
    expect(formatLocaleDateLong(day, 'en')).toBe('Sunday 5 January');
    expect(formatLocaleDateLong(day, 'ja')).toBe('日曜日 5 1月');
  });
});

describe('times in the system regional format', () => {
  it.each([
    { name: 'an English system', locales: ['en-US'], time: /^3:05\sPM$/u, datetime: /Jan 5, 2025.*3:05\sPM/u },
    { name: 'a French system', locales: ['fr-FR'], time: /^15:05$/, datetime: /5 janv\. 2025.*15:05/ },
  ])('follows $name whatever the interface language', ({ locales, time, datetime }) => {
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue(locales);
    expect(formatLocaleTime(day)).toMatch(time);
    expect(formatLocaleDatetime(day)).toMatch(datetime);
  });

  it('joins a range with a spaced dash', () => {
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue(['fr-FR']);
    expect(formatLocaleTimeRange(day, new Date(2025, 0, 5, 16, 35))).toBe('15:05 - 16:35');
  });

  it.each([
    { name: 'the first locale with a region', locales: ['en', 'de-CH', 'fr-FR'], expected: 'de-CH' },
    { name: 'the first locale when none has a region', locales: ['ja', 'en'], expected: 'ja' },
    { name: 'fr-FR when the system gives none', locales: [], expected: 'fr-FR' },
  ])('takes $name', ({ locales, expected }) => {
    expect(getSystemLocaleTag(locales)).toBe(expected);
  });

  it('writes the tag with dashes', () => {
    expect(getSystemLocaleString(['en_GB'])).toBe('en-GB');
  });
});
