import { getDeviceLanguage, resolveLanguagePreference } from '@/utils/deviceLanguage';

describe('getDeviceLanguage', () => {
  it.each([
    { name: 'English before French', locales: ['en-US', 'fr-FR'], expected: 'en' },
    { name: 'Brazilian Portuguese', locales: ['pt-BR'], expected: 'pt-BR' },
    { name: 'Portuguese of another region', locales: ['pt-AO'], expected: 'pt-PT' },
    { name: 'Portuguese without region', locales: ['pt'], expected: 'pt-PT' },
    { name: 'Portugal itself', locales: ['pt-PT'], expected: 'pt-PT' },
    { name: 'Chinese alone', locales: ['zh-CN'], expected: 'fr' },
    { name: 'Chinese, then German', locales: ['zh-Hans-CN', 'de-AT'], expected: 'de' },
    { name: 'underscore and lower-case region', locales: ['pt_br'], expected: 'pt-BR' },
    { name: 'Japanese', locales: ['ja-JP'], expected: 'ja' },
    { name: 'no locales at all', locales: [], expected: 'fr' },
  ])('$name gives $expected', ({ locales, expected }) => {
    expect(getDeviceLanguage(locales)).toBe(expected);
  });

  it('reads the browser languages when given none', () => {
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue(['nl-BE', 'en-GB']);
    expect(getDeviceLanguage()).toBe('nl');
    vi.restoreAllMocks();
  });
});

describe('resolveLanguagePreference', () => {
  it.each([
    { preference: 'system', expected: 'en' },
    { preference: 'ja', expected: 'ja' },
    { preference: 'xx', expected: 'xx' },
  ])('$preference resolves to $expected on an English system', ({ preference, expected }) => {
    expect(resolveLanguagePreference(preference, ['en-US'])).toBe(expected);
  });
});
