import type { AgendaClass, AgendaCompetition } from '../types';
import type { Occurrence } from '@/features/recurrence/types';
import {
  continuationOf,
  eventDayKey,
  getEffectiveEnd,
  getEffectiveStart,
  getEventDate,
  getEventEndDate,
  isCrossMidnight,
  isEventPast,
  type CalendarEvent,
} from './eventDates';

const PARIS = 'Europe/Paris';
const NOW = new Date('2026-03-10T12:00:00Z');
const klass = (fields: Partial<AgendaClass>): AgendaClass => ({ id: 1, isJoined: true, ...fields });
const occurrence = (start: string, end: string): Occurrence => ({
  occurrenceKey: 'rule_5_x',
  recurrence_rule_id: 5,
  title: 'Gi',
  start_date: start,
  end_date: end,
  duration_min: 60,
  isJoined: false,
  recurrence_rule: { id: 5, frequency: 'weekly', interval: 1, start_date: start },
});

describe('event start and end', () => {
  it.each<[string, CalendarEvent, string, string]>([
    ['occurrence: its own start and end', occurrence('2026-03-10T18:00:00Z', '2026-03-10T19:30:00Z'), '2026-03-10T18:00:00.000Z', '2026-03-10T19:30:00.000Z'],
    [
      'class in its slot: the corrected dates win over the stored ones',
      klass({ original_date: '2026-03-10T17:00:00Z', _dstCorrectedStartDate: '2026-03-10T18:00:00Z', _dstCorrectedEndDate: '2026-03-10T19:00:00Z' }),
      '2026-03-10T18:00:00.000Z',
      '2026-03-10T19:00:00.000Z',
    ],
    ['moved class: the new date, duration added', klass({ original_date: '2026-03-10T17:00:00Z', actual_date: '2026-03-11T09:00:00Z', duration_min: 90 }), '2026-03-11T09:00:00.000Z', '2026-03-11T10:30:00.000Z'],
    ['no duration: an hour', klass({ original_date: '2026-03-10T17:00:00Z' }), '2026-03-10T17:00:00.000Z', '2026-03-10T18:00:00.000Z'],
    ['unreadable dates: now', klass({ original_date: 'soon' }), NOW.toISOString(), '2026-03-10T13:00:00.000Z'],
  ])('%s', (_name, event, start, end) => {
    expect(getEventDate(event, NOW).toISOString()).toBe(start);
    expect(getEventEndDate(event, NOW).toISOString()).toBe(end);
  });
});

describe('a class across midnight (Paris)', () => {
  // 23:00 to 01:00 Paris time, in winter (UTC+1).
  const late = klass({ original_date: '2026-03-10T22:00:00Z', duration_min: 120 });
  const next = continuationOf(late);

  it('is cut at midnight on its day and continues from midnight the next day', () => {
    expect(isCrossMidnight(late, PARIS)).toBe(true);
    expect(eventDayKey(late, PARIS)).toBe('2026-03-10');
    expect(getEffectiveEnd(late, PARIS).toISOString()).toBe('2026-03-10T22:59:59.999Z');
    expect(eventDayKey(next, PARIS)).toBe('2026-03-11');
    expect(getEffectiveStart(next, PARIS).toISOString()).toBe('2026-03-10T23:00:00.000Z');
    expect(getEffectiveEnd(next, PARIS).toISOString()).toBe('2026-03-11T00:00:00.000Z');
  });

  it.each([
    ['23:30 Paris is one Paris day though UTC reads the day before', '2026-03-10T22:30:00Z', 30, false],
    ['ending exactly at midnight stays on its day', '2026-03-10T22:00:00Z', 60, false],
    ['in UTC the same class does not cross', '2026-03-10T22:00:00Z', 90, true],
  ])('%s', (_name, start, minutes, crossesInParis) => {
    expect(isCrossMidnight(klass({ original_date: start, duration_min: minutes }), PARIS)).toBe(crossesInParis);
  });

  it('reads days on the academy clock, not the UTC date', () => {
    expect(eventDayKey(klass({ original_date: '2026-03-10T22:30:00Z' }), PARIS)).toBe('2026-03-10');
    expect(eventDayKey(klass({ original_date: '2026-03-10T23:30:00Z' }), PARIS)).toBe('2026-03-11');
    expect(isCrossMidnight(klass({ original_date: '2026-03-10T22:00:00Z', duration_min: 90 }), 'UTC')).toBe(false);
  });
});

describe('past events', () => {
  const competition = (date: string, endDate?: string): AgendaCompetition => ({ id: 1, name: 'Open', date, endDate });
  it.each<[string, CalendarEvent, boolean]>([
    ['class ended an hour ago', klass({ original_date: '2026-03-10T10:00:00Z' }), true],
    ['class still running', klass({ original_date: '2026-03-10T11:30:00Z' }), false],
    ['competition earlier today is not over before midnight', competition('2026-03-10T08:00:00Z'), false],
    ['competition yesterday', competition('2026-03-09T08:00:00Z'), true],
    ['competition whose last day is today', competition('2026-03-08T08:00:00Z', '2026-03-10T08:00:00Z'), false],
  ])('%s', (_name, event, past) => {
    expect(isEventPast(event, PARIS, NOW)).toBe(past);
  });
});
