import type { ClassRecord } from '@/features/classes/types';
import { splitStoredClasses } from './storedClassFilter';

const k = (id: number, fields: Partial<ClassRecord>) => ({ id, ...fields }) as ClassRecord;

describe("a rule's stored classes by their start", () => {
  const now = new Date('2026-03-10T12:00:00Z');
  const classes = [
    k(1, { start_time: '2026-03-12T18:00:00Z' }),
    k(2, { start_time: '2026-03-03T18:00:00Z' }),
    // Moved from last week to tomorrow: upcoming.
    k(3, { original_date: '2026-03-05T18:00:00Z', actual_date: '2026-03-11T18:00:00Z', status: 'moved' }),
    k(4, { start_time: '2026-03-10T12:00:00Z' }),
    k(5, { start_time: 'not a date' }),
    k(6, { start_time: '2026-02-24T18:00:00Z' }),
  ];

  it('counts a class starting now as upcoming, a moved one by its new date, and an undated one only in all', () => {
    const split = splitStoredClasses(classes, now);
    expect(split.all.map((c) => c.id)).toEqual([6, 2, 4, 3, 1, 5]);
    expect(split.upcoming.map((c) => c.id)).toEqual([4, 3, 1]);
    expect(split.past.map((c) => c.id)).toEqual([2, 6]);
  });
});
