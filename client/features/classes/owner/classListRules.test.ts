import { afterAll, describe, expect, it } from 'vitest';
import type { ClassRecord } from '../types';
import { defaultFilters, endOfDay, filterClasses, filtersChanged, sortClasses, startOfDay, type OwnerClassFilters } from './classListRules';

// Three hours behind UTC: a day glued to "T00:00:00.000Z" would start at 21:00
// the evening before, and a class at 22:00 would land on the wrong day.
// Set before the fixtures below are built in that zone.
const zone = process.env.TZ;
process.env.TZ = 'America/Sao_Paulo';
afterAll(() => {
  process.env.TZ = zone;
});

const at = (day: number, hour: number, minute = 0) => new Date(2026, 2, day, hour, minute).toISOString();

const CLASSES: ClassRecord[] = [
  { id: 1, title: 'Fundamentos', description: 'Guard retention', original_date: at(9, 22), sport_id: 1, recurrence_rule_id: 7 },
  { id: 2, title: 'No-gi', description: 'Leg locks', status: 'canceled', original_date: at(10, 0, 0), sport_id: 2 },
  { id: 3, title: 'Open mat', status: 'moved', original_date: at(10, 19), actual_date: at(11, 23, 59), sport: { id: 1 } },
  { id: 4, title: 'Competition', status: 'normal', original_date: at(12, 7), recurrence_rule_id: 7 },
  { id: 5, title: 'Sans date', original_date: 'not a date' },
  { id: 6, title: 'Kids', start_time: at(10, 18) },
];

const filters = (changes: Partial<OwnerClassFilters>): OwnerClassFilters => ({
  search: '',
  status: 'all',
  startDate: null,
  endDate: null,
  recurrenceRuleId: null,
  sportId: null,
  ...changes,
});

describe('filterClasses', () => {
  it.each([
    ['nothing set keeps every class, dated or not', {}, [1, 2, 3, 4, 5, 6]],
    ['search in the title, any case, trimmed', { search: '  OPEN ' }, [3]],
    ['search in the description', { search: 'leg lock' }, [2]],
    ['absent status counts as normal', { status: 'normal' as const }, [1, 4, 5, 6]],
    ['canceled', { status: 'canceled' as const }, [2]],
    ['moved', { status: 'moved' as const }, [3]],
    // The 9th at 22:00 local is the 10th in UTC: it stays out of the 10th.
    ['one day: from its first to its last local instant', { startDate: '2026-03-10', endDate: '2026-03-10' }, [2, 6]],
    ['a moved class counts on its new date', { startDate: '2026-03-11', endDate: '2026-03-11' }, [3]],
    ['start only, undated classes dropped', { startDate: '2026-03-11' }, [3, 4]],
    ['end only, undated classes dropped', { endDate: '2026-03-09' }, [1]],
    ['rule id', { recurrenceRuleId: 7 }, [1, 4]],
    ['sport id, from the id or the sport record', { sportId: 1 }, [1, 3]],
    ['filters add up', { sportId: 1, startDate: '2026-03-10' }, [3]],
  ])('%s', (_name, changes, ids) => {
    expect(filterClasses(CLASSES, filters(changes)).map((k) => k.id)).toEqual(ids);
  });
});

describe('sortClasses', () => {
  const ordered = (sort: Parameters<typeof sortClasses>[1]) => sortClasses(CLASSES, sort).map((k) => k.id);

  it('orders by event date, unreadable dates first when ascending', () => {
    expect(ordered('date-asc')).toEqual([5, 1, 2, 6, 3, 4]);
    expect(ordered('date-desc')).toEqual([4, 3, 6, 2, 1, 5]);
  });

  it('orders titles as a French reader does: accents and case aside', () => {
    const titled = [
      { id: 1, title: 'éveil' },
      { id: 2, title: 'Zen' },
      { id: 3, title: 'adultes' },
      { id: 4, title: 'Enfants' },
    ];
    expect(sortClasses(titled, 'title-asc').map((k) => k.id)).toEqual([3, 4, 1, 2]);
    expect(sortClasses(titled, 'title-desc').map((k) => k.id)).toEqual([2, 1, 4, 3]);
  });
});

describe('days', () => {
  it('bounds a local day and refuses what is not a day', () => {
    expect(startOfDay('2026-03-10')?.toISOString()).toBe('2026-03-10T03:00:00.000Z');
    expect(endOfDay('2026-03-10')?.toISOString()).toBe('2026-03-11T02:59:59.999Z');
    expect(startOfDay('2026-02-30')).toBeNull();
    expect(startOfDay('2026-03-10T00:00:00.000Z')).toBeNull();
  });

  it('counts only changes from "from today on" as filters', () => {
    const today = new Date(2026, 2, 10, 23, 30);
    expect(filtersChanged(defaultFilters(today), today)).toBe(false);
    expect(filtersChanged({ ...defaultFilters(today), search: '   ' }, today)).toBe(false);
    expect(filtersChanged({ ...defaultFilters(today), endDate: '2026-03-20' }, today)).toBe(true);
    expect(filtersChanged(defaultFilters(today), new Date(2026, 2, 11, 0, 30))).toBe(true);
  });
});
