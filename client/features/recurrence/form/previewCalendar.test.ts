import { describe, expect, it } from 'vitest';
import type { RecurrenceRule } from '../types';
import { addMonths, PREVIEW_LIMIT, previewSessions } from './previewCalendar';

const rule = (fields: Partial<RecurrenceRule>): RecurrenceRule =>
  ({ id: 1, frequency: 'weekly', interval: 1, by_day: ['MO', 'WE'], start_date: '2026-03-02T18:00:00Z', ...fields }) as RecurrenceRule;

describe('the sessions the preview shows', () => {
  it('covers six months from the start, or two months past the one shown when that is later', () => {
    const early = previewSessions(rule({}), { year: 2026, month: 3 }, 'Europe/Paris');
    const days = [...early.keys()];
    expect(days[0]).toBe('2026-03-02');
    expect(days.at(-1)).toBe('2026-09-02');
    const later = previewSessions(rule({}), { year: 2026, month: 9 }, 'Europe/Paris');
    expect([...later.keys()].at(-1)).toBe('2026-11-30');
  });

  it('stops at 200 sessions and groups them by the academy day', () => {
    const daily = rule({ frequency: 'daily', by_day: [], start_date: '2026-01-01T23:30:00Z', duration_min: 60 });
    const byDay = previewSessions(daily, { year: 2026, month: 12 }, 'Europe/Paris');
    expect([...byDay.values()].flat()).toHaveLength(PREVIEW_LIMIT);
    // 23:30 UTC is half past midnight the next day in Paris.
    expect([...byDay.keys()][0]).toBe('2026-01-02');
  });

  it('keeps 19:00 on both sides of the change of hour', () => {
    const byDay = previewSessions(rule({}), { year: 2026, month: 3 }, 'Europe/Paris');
    expect(byDay.get('2026-03-25')?.[0].start_date).toBe('2026-03-25T18:00:00.000Z');
    expect(byDay.get('2026-03-30')?.[0].start_date).toBe('2026-03-30T17:00:00.000Z');
  });

  it('moves across years', () => {
    expect(addMonths({ year: 2026, month: 12 }, 1)).toEqual({ year: 2027, month: 1 });
    expect(addMonths({ year: 2026, month: 1 }, -1)).toEqual({ year: 2025, month: 12 });
  });
});
