import i18n from '@/lib/i18n';
import { useReferenceDataStore } from '@/stores/referenceDataStore';
import { calculateAge, getDefaultBeltCategory } from './age';
import { BELT_COLORS, getBeltColorHex, getBeltColorsForDisplay } from './catalogue';
import { beltRing } from './beltRing';
import { buildGradeOptions } from './gradeOptions';
import { getBeltColorLabel } from './labels';
import { DEFAULT_SPORT_COLOR, getSportColor } from './sportColors';
import type { Grade } from './types';

const grade = (code: string, stripes: number, extra: Partial<Grade> = {}): Grade => ({
  id: Math.round(Math.random() * 1e6),
  code,
  name: code,
  stripes,
  ...extra,
});

describe('belt colours', () => {
  it.each([
    ['Blue', { primary: '#3B82F6' }],
    ['Black4', { primary: '#171717' }],
    ['GrayWhite', { primary: '#9CA3AF', secondary: '#FFFFFF' }],
    ['Coral7', { primary: '#DC2626', secondary: '#171717' }],
    ['Red', { primary: '#DC2626' }],
    // A code nobody knows is taken as a colour.
    ['#FF00FF', { primary: '#FF00FF' }],
    ['teal', { primary: 'teal' }],
  ])('%s is drawn as %o', (code, colors) => {
    expect(getBeltColorsForDisplay(code)).toEqual(colors);
  });

  it('has no colours for an empty code, and the one-colour table keeps its own value for two-colour belts', () => {
    expect(getBeltColorsForDisplay('')).toBeUndefined();
    expect(getBeltColorsForDisplay(null)).toBeUndefined();
    expect(getBeltColorHex('')).toBeUndefined();
    expect(getBeltColorHex('GrayWhite')).toBe('#D1D5DB');
    expect(getBeltColorHex('toString')).toBeUndefined();
  });

  it('labels every catalogue code in all nine languages', () => {
    const tables = import.meta.glob<{ beltColors?: Record<string, string> }>('../../locales/*/common.json', {
      eager: true,
      import: 'default',
    });
    expect(Object.keys(tables)).toHaveLength(9);
    expect(BELT_COLORS).toHaveLength(33);
    for (const [path, table] of Object.entries(tables)) {
      expect(Object.keys(table.beltColors ?? {}), path).toEqual([...BELT_COLORS]);
    }
  });

  it.each([
    ['MMA', '#E53935'],
    ['judo', '#1E88E5'],
    ['jjb', '#8E24AA'],
    ['grappling', '#00897B'],
    ['boxing', DEFAULT_SPORT_COLOR],
    [undefined, DEFAULT_SPORT_COLOR],
  ])('sport %s is marked %s', (slug, colour) => {
    expect(getSportColor(slug)).toBe(colour);
  });
});

describe('getBeltColorLabel', () => {
  beforeEach(async () => {
    useReferenceDataStore.setState({ gradesBySlug: {} });
    await i18n.changeLanguage('en');
  });
  afterAll(() => i18n.changeLanguage('fr'));

  it('prefers the cached server name in the current language, then the catalogue, then the code', () => {
    expect(getBeltColorLabel('')).toBe('');
    expect(getBeltColorLabel('Black2')).toBe('Black 2nd degree');
    expect(getBeltColorLabel('Mystery')).toBe('Mystery');

    useReferenceDataStore.getState().setGrades('judo', 'fr', [grade('Blue', 0, { name: 'Ceinture bleue' })]);
    expect(getBeltColorLabel('Blue')).toBe('Blue');
    useReferenceDataStore.getState().setGrades('jjb', 'en', [grade('Blue', 0, { name: 'Blue belt' })]);
    expect(getBeltColorLabel('Blue')).toBe('Blue belt');
  });
});

describe('age and default belt category', () => {
  const now = new Date(2026, 11, 15);
  it.each([
    // Only the year counts: a birthday late in the year still adds a full year.
    ['2010-12-31T00:00:00.000Z', 16, 'adult'],
    ['2011-01-01T00:00:00.000Z', 15, 'child'],
    ['1990-06-01', 36, 'adult'],
    [null, undefined, 'adult'],
    ['', undefined, 'adult'],
  ])('born %s: age %s, %s', (birthday, age, category) => {
    expect(calculateAge(birthday, now)).toBe(age);
    expect(getDefaultBeltCategory(birthday, now)).toBe(category);
  });
});

describe('buildGradeOptions', () => {
  const label = (code: string) => `label:${code}`;
  const grades = [
    ...[0, 1, 2, 3, 4].map((stripes) => grade('Blue', stripes, { isAdultGrade: true, primaryColor: '#00F' })),
    grade('Grey', 0, { isChildGrade: true, primaryColor: '#999', secondaryColor: '#FFF' }),
    grade('White', 0, { isChildGrade: true, isAdultGrade: true }),
  ];

  it.each([
    [undefined, ['Blue', 'Grey', 'White']],
    ['adult' as const, ['Blue', 'White']],
    ['child' as const, ['Grey', 'White']],
  ])('category %s offers %o, one option per belt', (category, codes) => {
    expect(buildGradeOptions(grades, category, label).options.map((option) => option.value)).toEqual(codes);
  });

  it('knows each belt’s stripes and colours', () => {
    const tables = buildGradeOptions(grades, undefined, label);
    expect(tables.maxStripes).toEqual({ Blue: 4, Grey: 0, White: 0 });
    expect(tables.colors.Grey).toEqual({ primary: '#999', secondary: '#FFF' });
    expect(tables.colors.Blue).toEqual({ primary: '#00F' });
  });

  it('falls back to the whole catalogue, whatever the category, without a server list', () => {
    for (const list of [undefined, []]) {
      const tables = buildGradeOptions(list, 'child', label);
      expect(tables.options).toHaveLength(33);
      expect(tables.options[17]).toEqual({ label: 'label:Blue', value: 'Blue' });
      expect(tables.maxStripes).toEqual({});
      expect(tables.colors.GreenWhite).toEqual({ primary: '#22C55E', secondary: '#FFFFFF' });
    }
  });
});

describe('beltRing', () => {
  it.each([
    // code, size, dark, width, glow
    ['Blue', 80, false, 5, undefined],
    ['Blue', 20, false, 2, undefined],
    ['White', 50, false, 3, '0px 0px 4px 1px #00000040'],
    ['White', 50, true, 3, undefined],
    ['GreenWhite', 50, false, 3, '0px 0px 4px 1px #00000040'],
    ['Coral8', 50, false, 3, '0px 0px 4px 1px #00000040'],
    ['Black', 120, true, 7, '0px 0px 4px 1px #FFFFFF40'],
    ['Black', 120, false, 7, undefined],
    ['YellowBlack', 120, true, 7, '0px 0px 4px 1px #FFFFFF40'],
    ['Coral7', 120, true, 7, '0px 0px 4px 1px #FFFFFF40'],
  ])('%s at %i px (dark %s): ring %i, glow %s', (code, size, dark, width, glow) => {
    const ring = beltRing(code, size, dark);
    expect(ring?.width).toBe(width);
    expect(ring?.glow).toBe(glow);
  });

  it('draws no ring without a belt and degree bars only for Black1 to Black6', () => {
    expect(beltRing('', 80, false)).toBeUndefined();
    expect(beltRing('Black', 80, false)?.degreeBars).toBeUndefined();
    expect(beltRing('Black10', 80, false)?.degreeBars).toBeUndefined();
    expect(beltRing('Black3', 80, false)?.degreeBars).toEqual({ count: 3, width: 3, height: 10, gap: 2 });
    expect(beltRing('Black6', 20, false)?.degreeBars).toEqual({ count: 6, width: 2, height: 4, gap: 1 });
  });
});
