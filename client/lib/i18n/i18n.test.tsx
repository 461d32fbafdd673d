import { renderHook } from '@testing-library/react';
import { useTranslation } from 'react-i18next';
import i18n from '@/lib/i18n';

const counted = {
  header: { count_zero: 'zero', count_one: 'one', count_other: 'other' },
  items_one: 'one item',
  items_other: '{{count}} items',
  legacy: '{{count}} (no plural forms)',
  greeting: 'Hi {{name}}',
};

beforeAll(() => {
  i18n.addResourceBundle('fr', 'fixture', { ...counted, frenchOnly: 'seulement en français' });
  i18n.addResourceBundle('en', 'fixture', counted);
  i18n.addResourceBundle('ja', 'fixture', {
    header: { count_zero: 'zero', count_other: 'other' },
    items_other: '{{count}} 件',
  });
  i18n.addResourceBundle('fr', 'first', { shared: 'from first' });
  i18n.addResourceBundle('fr', 'second', { shared: 'from second', onlySecond: 'only in second' });
});

describe('plural choice', () => {
  it.each([
    { language: 'fr', key: 'header.count', count: 0, expected: 'zero' },
    { language: 'en', key: 'header.count', count: 0, expected: 'zero' },
    { language: 'ja', key: 'header.count', count: 0, expected: 'zero' },
    { language: 'fr', key: 'header.count', count: 1, expected: 'one' },
    { language: 'fr', key: 'items', count: 0, expected: 'one item' },
    { language: 'fr', key: 'items', count: 1, expected: 'one item' },
    { language: 'fr', key: 'items', count: 2, expected: '2 items' },
    { language: 'en', key: 'items', count: 0, expected: '0 items' },
    { language: 'en', key: 'items', count: 1, expected: 'one item' },
    { language: 'en', key: 'items', count: 2, expected: '2 items' },
    { language: 'ja', key: 'items', count: 0, expected: '0 件' },
    { language: 'ja', key: 'items', count: 1, expected: '1 件' },
    { language: 'ja', key: 'items', count: 2, expected: '2 件' },
    { language: 'fr', key: 'legacy', count: 3, expected: '3 (no plural forms)' },
  ])('$language, $key with count $count gives "$expected"', ({ language, key, count, expected }) => {
    expect(i18n.getFixedT(language, 'fixture')(key, { count })).toBe(expected);
  });
});

describe('lookup', () => {
  it('inserts placeholder values unchanged, markup included', () => {
    expect(i18n.getFixedT('fr', 'fixture')('greeting', { name: '<b>Léa & Tom</b>' })).toBe('Hi <b>Léa & Tom</b>');
  });

  it.each([
    { name: 'a missing key', language: 'fr', key: 'common:buttons.nope', options: {}, expected: 'buttons.nope' },
    { name: 'a missing plural key', language: 'fr', key: 'common:members.count', options: { count: 2 }, expected: 'members.count' },
    { name: 'a key only French has, in English', language: 'en', key: 'fixture:frenchOnly', options: {}, expected: 'frenchOnly' },
    { name: 'any key in an unknown language', language: 'xx', key: 'fixture:greeting', options: {}, expected: 'greeting' },
  ])('shows the bare path for $name', ({ language, key, options, expected }) => {
    expect(i18n.getFixedT(language)(key, options)).toBe(expected);
  });

  it('looks unprefixed keys up in the selected namespaces, in order, and nowhere else', () => {
    const { result } = renderHook(() => useTranslation(['first', 'second']));
    const { t } = result.current;
    expect(t('shared')).toBe('from first');
    expect(t('onlySecond')).toBe('only in second');
    expect(t('buttons.save')).toBe('buttons.save');
    expect(t('common:buttons.save')).toBe('Enregistrer');
  });

  it('uses common when a screen selects no namespace', () => {
    const { result } = renderHook(() => useTranslation());
    expect(result.current.t('buttons.save')).toBe('Enregistrer');
  });

  it('loads another language on switching to it, then switches back', async () => {
    await i18n.changeLanguage('en');
    expect(i18n.t('common:buttons.save')).toBe('Save');
    await i18n.changeLanguage('fr');
    expect(i18n.t('common:buttons.save')).toBe('Enregistrer');
  });
});
