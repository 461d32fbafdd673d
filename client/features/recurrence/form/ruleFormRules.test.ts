import { describe, expect, it } from 'vitest';
import type { Address } from '@/features/academies/addressTypes';
import type { RecurrenceRule } from '../types';
import {
  defaultAddressId,
  integerOf,
  newRuleValues,
  ruleBody,
  ruleValues,
  toggleDay,
  validateRule,
  type RuleFormValues,
} from './ruleFormRules';

const NOW = new Date(2026, 2, 10, 9, 41, 27); // Tuesday 10 March 2026, local time
const local = (y: number, m: number, d: number, h = 0, min = 0) => new Date(y, m - 1, d, h, min).toISOString();

const VALID: RuleFormValues = {
  ...newRuleValues(NOW, {}),
  title: 'Fundamentals',
  startDate: local(2026, 3, 16, 19),
  byDay: ['MO', 'WE'],
  until: local(2026, 6, 30),
};

describe('what the editor refuses', () => {
  it.each<{ name: string; change: Partial<RuleFormValues>; refused: Record<string, string> }>([
    { name: 'a complete weekly rule', change: {}, refused: {} },
    { name: 'a blank title', change: { title: '   ' }, refused: { title: 'titleRequired' } },
    { name: 'no start', change: { startDate: '' }, refused: { startDate: 'startRequired' } },
    { name: 'weekly without a day', change: { byDay: [] }, refused: { byDay: 'daysRequired' } },
    { name: 'monthly needs no day', change: { frequency: 'monthly', byDay: [] }, refused: {} },
    { name: 'interval 0', change: { interval: 0 }, refused: { interval: 'intervalRange' } },
    { name: 'a day-long session is the longest', change: { durationMin: 1441 }, refused: { durationMin: 'durationRange' } },
    { name: 'capacity 0', change: { maxCapacity: 0 }, refused: { maxCapacity: 'capacityMin' } },
    { name: 'no end date in end-date mode', change: { until: '' }, refused: { until: 'untilRequired' } },
    { name: 'an end date in the past', change: { until: local(2026, 3, 9, 23, 59) }, refused: { until: 'untilPast' } },
    { name: 'today as the end date', change: { startDate: local(2026, 3, 10, 19), until: local(2026, 3, 10) }, refused: {} },
    { name: 'an end date before the start', change: { until: local(2026, 3, 12) }, refused: { until: 'untilBeforeStart' } },
    { name: 'count 0', change: { endMode: 'count', count: 0 }, refused: { count: 'countMin' } },
    { name: 'no count in count mode', change: { endMode: 'count', count: null }, refused: { count: 'countMin' } },
    { name: 'count 100', change: { endMode: 'count', count: 100 }, refused: {} },
    { name: 'count 101', change: { endMode: 'count', count: 101 }, refused: { count: 'countMax' } },
    { name: 'no end at all, with an old end date left in the field', change: { endMode: 'never', until: local(2020, 1, 1) }, refused: {} },
  ])('$name', ({ change, refused }) => {
    expect(validateRule({ ...VALID, ...change }, NOW)).toEqual(refused);
  });
});

describe('what the editor sends', () => {
  it('sends an end date as its day, the days in week order and no count', () => {
    const body = ruleBody({ ...VALID, byDay: ['WE', 'MO'], assistantIds: [4], professorId: 9, title: ' Fundamentals ' });
    expect(body).toMatchObject({
      title: 'Fundamentals',
      frequency: 'weekly',
      interval: 1,
      start_date: VALID.startDate,
      by_day: ['MO', 'WE'],
      duration_min: 90,
      until: '2026-06-30',
      count: null,
      professor_id: 9,
      assistant_ids: [4],
      need_subscription: false,
    });
  });

  it('sends a count without an end date, and leaves out days and assistants where they do not apply', () => {
    const body = ruleBody({ ...VALID, frequency: 'monthly', endMode: 'count', count: 12 });
    expect(body).toMatchObject({ until: null, count: 12 });
    expect(body).not.toHaveProperty('by_day');
    expect(body).not.toHaveProperty('assistant_ids');
    expect(ruleBody({ ...VALID, endMode: 'never', count: 5 })).toMatchObject({ until: null, count: null });
  });
});

describe('defaults', () => {
  const place = (id: number, is_primary: boolean) => ({ id, is_primary }) as Address;
  it.each([
    { name: 'the only place, even when not primary', addresses: [place(3, false)], chosen: 3 },
    { name: 'the primary place among several', addresses: [place(3, false), place(5, true)], chosen: 5 },
    { name: 'none when several and no primary', addresses: [place(3, false), place(5, false)], chosen: null },
    { name: 'none without places', addresses: [], chosen: null },
  ])('$name', ({ addresses, chosen }) => {
    expect(defaultAddressId(addresses)).toBe(chosen);
  });

  it('starts a new rule weekly, every week, 90 minutes, now, with an end date to give, and the sport when there is only one', () => {
    expect(newRuleValues(NOW, { sportIds: [2] })).toMatchObject({
      frequency: 'weekly',
      interval: 1,
      durationMin: 90,
      endMode: 'date',
      until: '',
      sportId: 2,
      startDate: new Date(2026, 2, 10, 9, 41).toISOString(),
    });
    expect(newRuleValues(NOW, { sportIds: [2, 3] }).sportId).toBeNull();
  });

  it('reopens a stored rule in the end mode it was saved with', () => {
    const rule = { id: 1, frequency: 'WEEKLY', interval: 2, start_date: VALID.startDate, by_day: '["WE","MO"]' } as RecurrenceRule;
    expect(ruleValues(rule)).toMatchObject({ frequency: 'weekly', interval: 2, byDay: ['MO', 'WE'], endMode: 'never', durationMin: 90 });
    expect(ruleValues({ ...rule, count: 8 }).endMode).toBe('count');
    const untilRule = ruleValues({ ...rule, until: '2026-06-30' });
    expect(untilRule.endMode).toBe('date');
    expect(ruleBody({ ...untilRule, title: 'x' }).until).toBe('2026-06-30');
  });
});

describe('typing in the number fields and the day toggles', () => {
  it.each([
    ['12', 12],
    [' 7 ', 7],
    ['-3', -3],
    ['', null],
    ['1.5', null],
    ['12a', null],
  ])('%j reads as %j', (text, value) => {
    expect(integerOf(text)).toBe(value);
  });

  it('keeps the days in week order', () => {
    expect(toggleDay(['WE'], 'MO')).toEqual(['MO', 'WE']);
    expect(toggleDay(['MO', 'WE', 'SU'], 'WE')).toEqual(['MO', 'SU']);
  });
});
