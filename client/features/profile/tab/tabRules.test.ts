import { categoryKey, fullNameText, hasAnyName, mapsSearchUrl, nextThemeMode } from './tabRules';

describe('own profile tab rules', () => {
  it.each([
    ['Marie', 'Dupont', 'Marie Dupont'],
    ['  Marie ', ' Dupont ', 'Marie Dupont'],
    ['', 'Dupont', 'Dupont'],
    ['Marie', '', null],
    [null, '  ', null],
  ])('writes the full name of %j %j as %j', (first, last, shown) => {
    expect(fullNameText(first, last)).toBe(shown);
  });

  it('shows the name row with any name at all, a first name alone included', () => {
    expect(hasAnyName('Marie', null)).toBe(true);
    expect(hasAnyName(' ', undefined)).toBe(false);
  });

  it('cycles the theme system → light → dark → system', () => {
    expect([nextThemeMode('system'), nextThemeMode('light'), nextThemeMode('dark')]).toEqual(['light', 'dark', 'system']);
  });

  it('names the known categories whatever their case and leaves others as stored', () => {
    expect(categoryKey('Professor')).toBe('tab.accountInfo.categories.professor');
    expect(categoryKey('student')).toBe('tab.accountInfo.categories.student');
    expect(categoryKey('coach')).toBeNull();
  });

  it('encodes the address for the map search', () => {
    expect(mapsSearchUrl('12 rue A & B, Paris')).toBe('https://www.google.com/maps/search/?api=1&query=12%20rue%20A%20%26%20B%2C%20Paris');
  });
});
