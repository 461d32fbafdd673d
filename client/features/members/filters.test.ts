import {
  ageToBirthYearRange,
  categoriesYearRange,
  countActiveFilters,
  DEFAULT_USER_FILTERS,
  filterChips,
  filtersStateToParams,
  paramsToFiltersState,
  toggleAgeCategory,
  withoutChip,
  type UserFilters,
} from './filters';

const filters = (changes: Partial<UserFilters>): UserFilters => ({ ...DEFAULT_USER_FILTERS, ...changes });

describe('ageToBirthYearRange', () => {
  it.each([
    [5, 5, { start: '2021', end: '2021' }],
    [18, 29, { start: '1997', end: '2008' }],
    [61, null, { start: '1920', end: '1965' }],
  ])('ages %s to %s in 2026', (min, max, expected) => {
    expect(ageToBirthYearRange(min, max, 2026)).toEqual(expected);
  });

  it('joins categories into one range', () => {
    expect(categoriesYearRange(['u9', 'u11'], 2026)).toEqual({ start: '2015', end: '2018' });
    expect(categoriesYearRange([], 2026)).toEqual({ start: null, end: null });
  });
});

describe('toggleAgeCategory', () => {
  it.each<[string, string[], string, string[]]>([
    ['adds a first category', [], 'u9', ['u9']],
    ['fills the run between two choices', ['u9'], 'adult', ['u9', 'u11', 'u13', 'u15', 'juvenile_1', 'juvenile_2', 'adult']],
    ['extends the run downwards', ['u13', 'u15'], 'u5', ['u5', 'u7', 'u9', 'u11', 'u13', 'u15']],
    ['cuts at a category in the middle, keeping those below', ['u9', 'u11', 'u13', 'u15', 'juvenile_1', 'juvenile_2', 'adult'], 'u15', ['u9', 'u11', 'u13']],
    ['drops an end of the run', ['u9', 'u11', 'u13'], 'u13', ['u9', 'u11']],
    ['drops the lowest', ['u9', 'u11', 'u13'], 'u9', ['u11', 'u13']],
    ['ignores an unknown value', ['u9'], 'giant', ['u9']],
  ])('%s', (_name, selected, pressed, expected) => {
    expect(toggleAgeCategory(selected, pressed)).toEqual(expected);
  });
});

describe('countActiveFilters', () => {
  it.each<[string, Partial<UserFilters>, number]>([
    ['nothing set', {}, 0],
    ['gender, belts and statuses count once each', { gender: 'male', grades: ['blue', 'purple'], status: ['blocked', 'validated'] }, 3],
    ['each age category counts', { ageCategories: ['u9', 'u11'], birthYearStart: '2015', birthYearEnd: '2018' }, 2],
    ['a year range without categories counts once', { birthYearStart: '1990' }, 1],
    ['the order is no filter', { orderBy: 'grade', orderDir: 'desc' }, 0],
  ])('%s', (_name, changes, expected) => {
    expect(countActiveFilters(filters(changes))).toBe(expected);
  });
});

describe('filter parameters', () => {
  it('sends the default order with the default filters, and nothing else', () => {
    expect(filtersStateToParams(DEFAULT_USER_FILTERS)).toEqual({ orderBy: 'firstName', orderDir: 'asc' });
  });

  it('sends a year range only with both years, but shows a lone year as a chip', () => {
    const lone = filters({ birthYearStart: '1990' });
    expect(filtersStateToParams(lone)).not.toHaveProperty('birthYearRange');
    expect(filterChips(lone)).toEqual([{ kind: 'years', start: '1990', end: '1990' }]);
  });

  it('round-trips through the parameters', () => {
    const state = filters({
      gender: 'female',
      grades: ['blue', 'brown'],
      status: ['pending_for_approval'],
      birthYearStart: '1990',
      birthYearEnd: '2000',
      orderBy: 'birthday',
      orderDir: 'desc',
    });
    const params = filtersStateToParams(state);
    expect(params).toEqual({
      gender: 'female',
      grades: 'blue,brown',
      status: 'pending_for_approval',
      birthYearRange: '1990-2000',
      orderBy: 'birthday',
      orderDir: 'desc',
    });
    expect(paramsToFiltersState(params)).toEqual(state);
  });

  it('reads unknown order values as the defaults', () => {
    expect(paramsToFiltersState({ orderBy: 'salary', orderDir: 'sideways' })).toEqual(DEFAULT_USER_FILTERS);
  });

  it('removing an age category chip narrows the year range', () => {
    const state = filters({ ageCategories: ['u9', 'u11'], ...{ birthYearStart: '2015', birthYearEnd: '2018' } });
    const after = withoutChip(state, { kind: 'ageCategory', value: 'u9' });
    expect(after.ageCategories).toEqual(['u11']);
    expect(Number(after.birthYearEnd) - Number(after.birthYearStart)).toBe(1);
  });
});
