import type { RecurrenceRule } from '../types';
import { orderRules, sortRuleRows } from './ruleOrder';

const PARIS = 'Europe/Paris';
let nextId = 1;
const rule = (title: string, byDay: RecurrenceRule['by_day'], start: string, extra: Partial<RecurrenceRule> = {}): RecurrenceRule => ({
  id: nextId++,
  title,
  frequency: 'weekly',
  interval: 1,
  by_day: byDay,
  start_date: start,
  ...extra,
});
const titles = (rules: RecurrenceRule[]) => rules.map((r) => r.title);

describe('the timetable in the order of the week', () => {
  // Winter in Paris: UTC+1, so 17:30Z is 18:30 on the academy's clock.
  const mondayLate = rule('Lundi soir', ['MO'], '2026-01-05T19:00:00Z');
  const mondayEarly = rule('Lundi midi', ['MO', 'TH'], '2026-01-05T11:00:00Z');
  const wednesday = rule('Mercredi', ['WE'], '2026-01-07T17:30:00Z');
  const listedBackwards = rule('Mardi et dimanche', ['SU', 'TU'], '2026-01-06T06:00:00Z');
  const asJsonText = rule('Samedi', '["SA"]', '2026-01-10T09:00:00Z');
  const daily = rule('Open mat', null, '2026-01-05T07:00:00Z', { frequency: 'daily' });
  const noDays = rule('Sans jour', [], '2026-01-05T06:00:00Z');
  const all = [daily, asJsonText, wednesday, mondayLate, noDays, listedBackwards, mondayEarly];

  it('goes day by day from Monday, each day by start time, rules without weekdays last', () => {
    expect(titles(orderRules(all, 'day', PARIS))).toEqual([
      'Lundi midi',
      'Lundi soir',
      'Mardi et dimanche', // its earliest day counts, whatever the order it lists them in
      'Mercredi',
      'Samedi', // days sent as JSON text are read
      'Sans jour',
      'Open mat',
    ]);
  });

  it("reads the start time on the academy's clock, not in UTC", () => {
    // 23:30Z on Monday is 00:30 on Tuesday in Paris: the earliest class of the
    // Paris day, but the latest one of the UTC day.
    const late = rule('Late', ['MO'], '2026-01-05T23:30:00Z');
    const morning = rule('Morning', ['MO'], '2026-01-05T06:00:00Z');
    expect(titles(orderRules([morning, late], 'day', PARIS))).toEqual(['Late', 'Morning']);
    expect(titles(orderRules([late, morning], 'day', 'UTC'))).toEqual(['Morning', 'Late']);
  });

  it('sorts titles as a French reader does, then by day', () => {
    const rules = [
      rule('fondamentaux', ['MO'], '2026-01-05T18:00:00Z'),
      rule('Éveil', ['WE'], '2026-01-07T16:00:00Z'),
      rule('Enfants', ['TU'], '2026-01-06T16:00:00Z'),
      rule('Compétition 10', ['FR'], '2026-01-09T18:00:00Z'),
      rule('Compétition 2', ['FR'], '2026-01-09T18:00:00Z'),
      rule('Éveil', ['MO'], '2026-01-05T16:00:00Z', { description: 'lundi' }),
    ];
    const ordered = orderRules(rules, 'title', PARIS);
    expect(titles(ordered)).toEqual(['Compétition 2', 'Compétition 10', 'Enfants', 'Éveil', 'Éveil', 'fondamentaux']);
    expect(ordered[3].description).toBe('lundi');
  });
});

describe('the columns of the table', () => {
  const now = new Date('2026-03-01T12:00:00Z');
  const rules = [
    rule('A', ['WE'], '2026-01-07T18:00:00Z', { duration_min: 60, sport: { id: 2, slug: 'nogi' }, until: '2026-02-01', address: { name: 'Dojo B' } as RecurrenceRule['address'] }),
    rule('B', ['MO'], '2026-01-05T20:00:00Z', { duration_min: 90, sport: { id: 1, slug: 'bjj' }, address: { name: 'dojo a' } as RecurrenceRule['address'] }),
    rule('C', ['MO'], '2026-01-05T08:00:00Z', { duration_min: 45, professor: { id: 3, firstName: 'Ana', lastName: 'Lima' } }),
  ];
  it.each([
    { key: 'day', direction: 'asc', expected: ['C', 'B', 'A'] },
    { key: 'time', direction: 'asc', expected: ['C', 'A', 'B'] },
    { key: 'duration', direction: 'desc', expected: ['B', 'A', 'C'] },
    { key: 'sport', direction: 'asc', expected: ['C', 'B', 'A'] },
    { key: 'place', direction: 'asc', expected: ['C', 'B', 'A'] },
    { key: 'status', direction: 'asc', expected: ['B', 'C', 'A'] },
  ] as const)('by $key, $direction', ({ key, direction, expected }) => {
    expect(titles(sortRuleRows(rules, { key, direction }, PARIS, now))).toEqual(expected);
  });

  it('keeps the chosen order when no column is sorted', () => {
    expect(titles(sortRuleRows(rules, null, PARIS, now))).toEqual(['A', 'B', 'C']);
  });
});
