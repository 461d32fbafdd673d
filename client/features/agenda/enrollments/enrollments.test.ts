import type { ClassRecord } from '@/features/classes/types';
import { groupByDate, openingSectionIndex, sectionTitle } from './groupByDate';
import { isOwnClass } from './useEnrolledItems';

const k = (id: number, original_date: string): ClassRecord => ({ id, original_date });

describe('groupByDate', () => {
  // 15 December 2026 at noon in Paris.
  const now = new Date('2026-12-15T11:00:00Z');

  it('buckets by the academy day, days ascending and classes by start', () => {
    const sections = groupByDate(
      [
        k(1, '2026-12-16T18:00:00Z'),
        // 23:30 on the 15th in Paris although the 16th in UTC.
        k(2, '2026-12-15T22:30:00Z'),
        k(3, '2026-12-15T08:00:00Z'),
        k(4, '2026-12-14T19:00:00Z'),
        k(5, 'garbage'),
      ],
      'Europe/Paris',
      now,
    );
    expect(sections.map((s) => [s.day, s.items.map((i) => i.id), s.isToday, s.isPast])).toEqual([
      ['2026-12-14', [4], false, true],
      ['2026-12-15', [3, 2], true, false],
      ['2026-12-16', [1], false, false],
    ]);
    expect(openingSectionIndex(sections)).toBe(1);
  });

  it('opens at the first later day when today has no class, and at none when all are past', () => {
    const later = groupByDate([k(1, '2026-12-10T10:00:00Z'), k(2, '2026-12-20T10:00:00Z')], 'Europe/Paris', now);
    expect(openingSectionIndex(later)).toBe(1);
    expect(openingSectionIndex(groupByDate([k(1, '2026-12-10T10:00:00Z')], 'Europe/Paris', now))).toBe(-1);
  });

  it.each([
    ['2026-12-15', 'Mardi 15 décembre'],
    ['2027-01-04', 'Lundi 4 janvier 2027'],
  ])('titles %s as "%s"', (day, title) => {
    expect(sectionTitle(day, '2026-12-15')).toBe(title);
  });
});

describe('isOwnClass', () => {
  it.each<[string, Partial<ClassRecord>, boolean]>([
    ['enrolled', { is_enrolled: true, enrollment_status: 'booked' }, true],
    ['attended', { is_enrolled: true, enrollment_status: 'attended' }, true],
    ['canceled enrolment', { is_enrolled: true, enrollment_status: 'canceled' }, false],
    ['professor', { professor_id: 21 }, true],
    ['assistant', { assistants: [{ id: 21 }] }, true],
    ['someone else', { is_enrolled: false, professor_id: 3 }, false],
  ])('%s', (_name, over, kept) => {
    expect(isOwnClass({ id: 1, ...over }, 21)).toBe(kept);
  });
});
