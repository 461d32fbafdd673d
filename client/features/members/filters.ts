// The member filters: their state, the age categories, the contiguous
// category choice, and their conversion to and from the list request.

export interface UserFilters {
  gender: string | null;
  grades: string[];
  status: string[];
  ageCategories: string[];
  birthYearStart: string | null;
  birthYearEnd: string | null;
  orderBy: OrderBy;
  orderDir: 'asc' | 'desc';
}

export type OrderBy = 'firstName' | 'lastName' | 'birthday' | 'grade' | 'createdAt';
export const ORDER_BY: readonly OrderBy[] = ['firstName', 'lastName', 'birthday', 'grade', 'createdAt'];

export const DEFAULT_USER_FILTERS: UserFilters = {
  gender: null,
  grades: [],
  status: [],
  ageCategories: [],
  birthYearStart: null,
  birthYearEnd: null,
  orderBy: 'firstName',
  orderDir: 'asc',
};

export interface AgeCategory {
  value: string;
  minAge: number;
  maxAge: number | null;
}

/** In this order: the contiguous choice relies on it. */
export const AGE_CATEGORIES: readonly AgeCategory[] = [
  { value: 'u5', minAge: 5, maxAge: 5 },
  { value: 'u7', minAge: 6, maxAge: 7 },
  { value: 'u9', minAge: 8, maxAge: 9 },
  { value: 'u11', minAge: 10, maxAge: 11 },
  { value: 'u13', minAge: 12, maxAge: 13 },
  { value: 'u15', minAge: 14, maxAge: 15 },
  { value: 'juvenile_1', minAge: 16, maxAge: 16 },
  { value: 'juvenile_2', minAge: 17, maxAge: 17 },
  { value: 'adult', minAge: 18, maxAge: 29 },
  { value: 'master_1', minAge: 30, maxAge: 35 },
  { value: 'master_2', minAge: 36, maxAge: 40 },
  { value: 'master_3', minAge: 41, maxAge: 45 },
  { value: 'master_4', minAge: 46, maxAge: 50 },
  { value: 'master_5', minAge: 51, maxAge: 55 },
  { value: 'master_6', minAge: 56, maxAge: 60 },
  { value: 'master_7', minAge: 61, maxAge: null },
];

export const OLDEST_BIRTH_YEAR = 1920;

/** The birth years of people aged `minAge` to `maxAge` this year (no maximum: back to 1920). */
export function ageToBirthYearRange(minAge: number, maxAge: number | null, currentYear = new Date().getFullYear()) {
  const start = maxAge === null ? OLDEST_BIRTH_YEAR : currentYear - maxAge;
  return { start: String(start), end: String(currentYear - minAge) };
}

const indexOf = (value: string) => AGE_CATEGORIES.findIndex((category) => category.value === value);

/**
 * The categories after pressing one. Choices always form one run: adding
 * fills every category between the lowest and highest chosen; removing one
 * with chosen categories on both sides keeps only those below it.
 */
export function toggleAgeCategory(selected: readonly string[], value: string): string[] {
  const pressed = indexOf(value);
  if (pressed < 0) return [...selected];
  const chosen = selected.map(indexOf).filter((index) => index >= 0);
  if (chosen.includes(pressed)) {
    const below = chosen.filter((index) => index < pressed);
    const above = chosen.filter((index) => index > pressed);
    const kept = below.length > 0 && above.length > 0 ? below : chosen.filter((index) => index !== pressed);
    return kept.sort((a, b) => a - b).map((index) => AGE_CATEGORIES[index].value);
  }
  const all = [...chosen, pressed];
  const low = Math.min(...all);
  const high = Math.max(...all);
  return AGE_CATEGORIES.slice(low, high + 1).map((category) => category.value);
}

/** The union of the categories' birth years: earliest start, latest end; none without categories. */
export function categoriesYearRange(values: readonly string[], currentYear = new Date().getFullYear()) {
  const ranges = AGE_CATEGORIES.filter((category) => values.includes(category.value)).map((category) =>
    ageToBirthYearRange(category.minAge, category.maxAge, currentYear),
  );
  if (ranges.length === 0) return { start: null, end: null };
  return {
    start: String(Math.min(...ranges.map((range) => Number(range.start)))),
    end: String(Math.max(...ranges.map((range) => Number(range.end)))),
  };
}

/** How many filters are on: the filter button's badge. */
export function countActiveFilters(filters: UserFilters): number {
  let count = 0;
  if (filters.gender) count += 1;
  if (filters.grades.length > 0) count += 1;
  if (filters.status.length > 0) count += 1;
  if (filters.ageCategories.length > 0) count += filters.ageCategories.length;
  else if (filters.birthYearStart || filters.birthYearEnd) count += 1;
  return count;
}

/** The list request's parameters for these filters. */
export interface FilterParams {
  gender?: string;
  grades?: string;
  status?: string;
  birthYearRange?: string;
  orderBy?: string;
  orderDir?: string;
}

export function filtersStateToParams(filters: UserFilters): FilterParams {
  const params: FilterParams = {};
  if (filters.gender) params.gender = filters.gender;
  if (filters.grades.length > 0) params.grades = filters.grades.join(',');
  if (filters.status.length > 0) params.status = filters.status.join(',');
  if (filters.birthYearStart && filters.birthYearEnd) params.birthYearRange = `${filters.birthYearStart}-${filters.birthYearEnd}`;
  params.orderBy = filters.orderBy;
  params.orderDir = filters.orderDir;
  return params;
}

const list = (text: string | undefined) => (text ? text.split(',').filter(Boolean) : []);

export function paramsToFiltersState(params: FilterParams): UserFilters {
  const [start, end] = params.birthYearRange ? params.birthYearRange.split('-') : [];
  return {
    ...DEFAULT_USER_FILTERS,
    gender: params.gender || null,
    grades: list(params.grades),
    status: list(params.status),
    birthYearStart: start || null,
    birthYearEnd: end || null,
    orderBy: ORDER_BY.includes(params.orderBy as OrderBy) ? (params.orderBy as OrderBy) : DEFAULT_USER_FILTERS.orderBy,
    orderDir: params.orderDir === 'desc' ? 'desc' : 'asc',
  };
}

export type FilterChip =
  | { kind: 'gender'; value: string }
  | { kind: 'grade'; value: string }
  | { kind: 'status'; value: string }
  | { kind: 'ageCategory'; value: string }
  | { kind: 'years'; start: string; end: string };

/** The removable chips under the search; a lone year reads as both ends of the range. */
export function filterChips(filters: UserFilters): FilterChip[] {
  const chips: FilterChip[] = [];
  if (filters.gender) chips.push({ kind: 'gender', value: filters.gender });
  filters.grades.forEach((value) => chips.push({ kind: 'grade', value }));
  filters.status.forEach((value) => chips.push({ kind: 'status', value }));
  filters.ageCategories.forEach((value) => chips.push({ kind: 'ageCategory', value }));
  if (filters.ageCategories.length === 0 && (filters.birthYearStart || filters.birthYearEnd)) {
    const start = filters.birthYearStart || filters.birthYearEnd!;
    const end = filters.birthYearEnd || filters.birthYearStart!;
    chips.push({ kind: 'years', start, end });
  }
  return chips;
}

/** The filters without the chip. */
export function withoutChip(filters: UserFilters, chip: FilterChip): UserFilters {
  switch (chip.kind) {
    case 'gender':
      return { ...filters, gender: null };
    case 'grade':
      return { ...filters, grades: filters.grades.filter((value) => value !== chip.value) };
    case 'status':
      return { ...filters, status: filters.status.filter((value) => value !== chip.value) };
    case 'ageCategory': {
      const ageCategories = filters.ageCategories.filter((value) => value !== chip.value);
      const years = categoriesYearRange(ageCategories);
      return { ...filters, ageCategories, birthYearStart: years.start, birthYearEnd: years.end };
    }
    case 'years':
      return { ...filters, birthYearStart: null, birthYearEnd: null };
  }
}
