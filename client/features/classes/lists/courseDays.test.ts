import { describe, expect, it } from 'vitest';
import type { ClassRecord } from '../types';
import { coursesPeriod, groupByDay } from './courseDays';

// Local times, so the test reads the same in every time zone.
const at = (day: number, hour: number, minute = 0) => new Date(2026, 2, day, hour, minute).toISOString();
const klass = (id: number, fields: Partial<ClassRecord>): ClassRecord => ({ id, ...fields });

describe('"My Classes" by day', () => {
  const today = new Date(2026, 2, 10, 8, 0);

  it('groups by local day, days and classes in time order, today marked, undated left out', () => {
    const days = groupByDay(
      [
        klass(1, { start_time: at(11, 19) }),
        klass(2, { start_time: at(10, 20, 30) }),
        klass(3, { start_time: 'not a date' }),
        klass(4, { start_time: at(10, 0, 15) }),
        // A moved class counts on its new day.
        klass(5, { original_date: at(10, 12), actual_date: at(12, 12), start_time: at(12, 12) }),
        klass(6, { start_time: at(11, 7) }),
      ],
      today,
    );
    expect(days.map((d) => [d.day, d.isToday, d.classes.map((k) => k.id)])).toEqual([
      ['2026-03-10', true, [4, 2]],
      ['2026-03-11', false, [6, 1]],
      ['2026-03-12', false, [5]],
    ]);
  });

  it('asks for today through two weeks on, as local days', () => {
    expect(coursesPeriod(new Date(2026, 11, 25, 23, 30))).toEqual({ startDate: '2026-12-25', endDate: '2027-01-08' });
  });
});
