import { describe, expect, it } from 'vitest';
import table from './oracle/expansion-table.json';
import {
  correctClassTimeForDST,
  expandRecurrenceRule,
  getNextOccurrence,
  getNextOccurrences,
  isRuleActive,
  parseByDay,
} from './recurrenceUtils';
import type { RecurrenceRule } from './types';

const RULE_ID = 7;
const asRule = (fields: Partial<RecurrenceRule>): RecurrenceRule =>
  ({ id: RULE_ID, frequency: 'weekly', interval: 1, start_date: '2026-01-05T18:00:00Z', ...fields }) as RecurrenceRule;

// The expected sessions come from python-dateutil's rrule (oracle/make_table.py),
// not from this code.
describe('expanding a rule matches an independent RRULE reading', () => {
  it.each(table)('$name', ({ rule, from, to, zone, expected }) => {
    const found = expandRecurrenceRule(asRule(rule as Partial<RecurrenceRule>), from, to, zone);
    expect(found.map((o) => o.start_date)).toEqual(expected.map((e) => e.start));
    expect(found.map((o) => o.occurrenceKey)).toEqual(expected.map((e) => `rule_${RULE_ID}_${e.day}`));
  });
});

describe('rules that give no occurrences', () => {
  const from = '2026-01-01T00:00:00Z';
  const to = '2026-12-31T00:00:00Z';
  it.each<{ name: string; rule: Partial<RecurrenceRule>; from?: string }>([
    { name: 'until before the start', rule: { until: '2026-01-04' } },
    { name: 'interval 0', rule: { interval: 0 } },
    { name: 'a negative interval', rule: { interval: -2 } },
    { name: 'count 0', rule: { count: 0 } },
    { name: 'a negative count', rule: { count: -1 } },
    { name: 'an unknown frequency', rule: { frequency: 'hourly' } },
    { name: 'an unreadable start', rule: { start_date: 'tomorrow' } },
    { name: 'an unreadable until', rule: { until: 'June' } },
    { name: 'a period that ends before it starts', rule: {}, from: '2027-01-01T00:00:00Z' },
  ])('$name', ({ rule, from: start }) => {
    expect(expandRecurrenceRule(asRule(rule), start ?? from, to, 'Europe/Paris')).toEqual([]);
  });
});

describe('the occurrence record', () => {
  it('carries the rule, its title or "Cours", and ends after its duration (60 min by default)', () => {
    const rule = asRule({ by_day: ['MO'], duration_min: 90, title: 'Fundamentals', academy_id: 3 });
    const [first] = expandRecurrenceRule(rule, '2026-01-05T00:00:00Z', '2026-01-06T00:00:00Z', 'Europe/Paris');
    expect(first).toEqual({
      occurrenceKey: 'rule_7_2026-01-05',
      recurrence_rule_id: 7,
      title: 'Fundamentals',
      description: undefined,
      start_date: '2026-01-05T18:00:00.000Z',
      end_date: '2026-01-05T19:30:00.000Z',
      duration_min: 90,
      academy_id: 3,
      isJoined: false,
      recurrence_rule: rule,
    });
    const [bare] = expandRecurrenceRule(asRule({ title: '' }), '2026-01-05T00:00:00Z', '2026-01-06T00:00:00Z', 'Europe/Paris');
    expect(bare).toMatchObject({ title: 'Cours', duration_min: 60, end_date: '2026-01-05T19:00:00.000Z' });
  });

  it('caps the count at 10000 and stops at a given limit', () => {
    const daily = asRule({ frequency: 'daily', start_date: '2000-01-01T10:00:00Z', count: 50_000 });
    expect(expandRecurrenceRule(daily, '2000-01-01T00:00:00Z', '2099-01-01T00:00:00Z', 'UTC')).toHaveLength(10_000);
    expect(expandRecurrenceRule(daily, '2000-01-01T00:00:00Z', '2099-01-01T00:00:00Z', 'UTC', { limit: 200 })).toHaveLength(200);
  });
});

describe('by_day as the server may send it', () => {
  it.each<{ value: RecurrenceRule['by_day']; days: string[] }>([
    { value: ['MO', 'WE'], days: ['MO', 'WE'] },
    { value: '["TU","FR"]', days: ['TU', 'FR'] },
    { value: '["mo", "mo", "XX"]', days: ['MO'] },
    { value: 'MO,WE', days: [] },
    { value: '{"MO": true}', days: [] },
    { value: null, days: [] },
  ])('$value', ({ value, days }) => {
    expect(parseByDay(value)).toEqual(days);
  });
});

describe('a stored class shown at the rule wall-clock time', () => {
  // Rule started at 19:00 in Paris winter (18:00 UTC).
  const rule = { start_date: '2026-01-05T18:00:00Z' };
  it.each([
    { name: 'stored at 18:00 local after the spring change', stored: '2026-04-06T16:00:00Z', shown: '2026-04-06T17:00:00.000Z' },
    { name: 'already right in summer', stored: '2026-04-08T17:00:00Z', shown: '2026-04-08T17:00:00.000Z' },
    { name: 'keeps its own local day, even when UTC is on the previous one', stored: '2026-04-06T22:30:00Z', shown: '2026-04-07T17:00:00.000Z' },
    { name: 'drops seconds and milliseconds of the stored time', stored: '2026-02-02T18:00:59.123Z', shown: '2026-02-02T18:00:00.000Z' },
  ])('$name', ({ stored, shown }) => {
    expect(correctClassTimeForDST(stored, rule, 'Europe/Paris').toISOString()).toBe(shown);
  });

  it('leaves the date alone when the rule start cannot be read', () => {
    expect(correctClassTimeForDST('2026-04-06T16:00:00Z', { start_date: '' }, 'Europe/Paris').toISOString()).toBe(
      '2026-04-06T16:00:00.000Z',
    );
  });
});

describe('next occurrences', () => {
  const paris = 'Europe/Paris';
  it('are the first sessions of the expansion from the start, within count and until', () => {
    const rule = asRule({ by_day: '["MO","WE"]', count: 3 });
    expect(getNextOccurrences(rule, 5, paris).map((d) => d.toISOString())).toEqual([
      '2026-01-05T18:00:00.000Z',
      '2026-01-07T18:00:00.000Z',
      '2026-01-12T18:00:00.000Z',
    ]);
    expect(getNextOccurrences(asRule({ by_day: ['MO'], until: '2026-01-12' }), 5, paris)).toHaveLength(2);
  });

  it('can start from a later instant and wait years for a rare date', () => {
    const leap = asRule({ frequency: 'yearly', start_date: '2024-02-29T17:00:00Z' });
    expect(getNextOccurrence(leap, paris, '2025-01-01T00:00:00Z')?.toISOString()).toBe('2028-02-29T17:00:00.000Z');
    expect(getNextOccurrence(asRule({ until: '2026-01-01' }), paris)).toBeNull();
  });
});

describe('whether a rule is active', () => {
  const now = new Date('2026-06-30T20:00:00Z'); // 22:00 in Paris, 16:00 in New York
  it.each<{ name: string; until: string | null; zone: string; active: boolean }>([
    { name: 'no end', until: null, zone: 'Europe/Paris', active: true },
    { name: 'its last day is today', until: '2026-06-30', zone: 'Europe/Paris', active: true },
    { name: 'its last day was yesterday', until: '2026-06-29', zone: 'Europe/Paris', active: false },
    { name: 'an instant read on the academy calendar', until: '2026-06-30T23:30:00Z', zone: 'America/New_York', active: true },
    { name: 'late on the 29th in UTC is the 30th in Paris', until: '2026-06-29T23:30:00Z', zone: 'Europe/Paris', active: true },
    { name: 'yesterday in New York', until: '2026-06-30T03:00:00Z', zone: 'America/New_York', active: false },
  ])('$name', ({ until, zone, active }) => {
    expect(isRuleActive({ until }, now, zone)).toBe(active);
  });
});
