import type { ClassRecord } from '@/features/classes/types';
import type { Stage } from '@/features/stages/types';
import { bucketByDay, eventsOfDay } from './assemble';
import type { CalendarEvent } from './eventDates';
import { dayPeriod, monthGridDays, monthPeriod, weekPeriod } from './days';

const PARIS = 'Europe/Paris';
const label = (e: CalendarEvent) => {
  const name = 'occurrenceKey' in e ? e.occurrenceKey : String(e.id);
  return e.isContinuation ? `→${name}` : name;
};

describe('periods on the academy clock', () => {
  it.each([
    ['a Paris day in winter', dayPeriod('2026-03-10', PARIS), '2026-03-09T23:00:00.000Z', '2026-03-10T22:59:59.999Z'],
    ['the week of a Wednesday, Monday to Sunday', weekPeriod('2026-03-11', PARIS), '2026-03-08T23:00:00.000Z', '2026-03-15T22:59:59.999Z'],
    ['the spring-forward week ends on summer time', weekPeriod('2026-03-25', PARIS), '2026-03-22T23:00:00.000Z', '2026-03-29T21:59:59.999Z'],
    ['a month with a week either side', monthPeriod('2026-02-14', PARIS), '2026-01-24T23:00:00.000Z', '2026-03-07T22:59:59.999Z'],
  ])('%s', (_name, period, from, to) => {
    expect([period.from.toISOString(), period.to.toISOString()]).toEqual([from, to]);
  });

  it('the month grid runs Monday to Sunday', () => {
    const days = monthGridDays('2026-02-14');
    expect([days[0], days[days.length - 1], days.length]).toEqual(['2026-01-26', '2026-03-01', 35]);
  });
});

describe('bucketByDay', () => {
  const week = weekPeriod('2026-03-10', PARIS);
  const classes: ClassRecord[] = [
    { id: 1, original_date: '2026-03-10T17:00:00Z', duration_min: 60 },
    // 23:00 to 01:00 Paris.
    { id: 2, original_date: '2026-03-10T22:00:00Z', duration_min: 120 },
    { id: 3, original_date: '2026-03-11T06:00:00Z', duration_min: 60 },
    // Sunday 23:30: its continuation would fall outside the week.
    { id: 4, original_date: '2026-03-15T22:30:00Z', duration_min: 60 },
  ];
  const stage = {
    id: 50,
    title: 'Stage',
    dates: [{ id: 1, startTime: '2026-03-11T05:00:00Z', endTime: '2026-03-12T10:00:00Z' }],
  } as unknown as Stage;
  const buckets = bucketByDay({ classes, rules: [], stages: [stage] }, week, PARIS);
  const day = (key: string) => (buckets.get(key) ?? []).map(label);

  it('lists a late class on its day and its continuation first on the next', () => {
    expect(day('2026-03-10')).toEqual(['1', '2']);
    expect(day('2026-03-11')).toEqual(['→2', '50', '3']);
    expect(day('2026-03-12')).toEqual(['50']);
    expect(day('2026-03-15')).toEqual(['4']);
    expect([...buckets.keys()]).toHaveLength(7);
  });

  it('expands the rules over the period and merges the stored sessions', () => {
    const rule = { id: 8, frequency: 'weekly', interval: 1, start_date: '2026-01-05T18:00:00Z', by_day: ['MO', 'WE'], duration_min: 60 };
    const stored: ClassRecord[] = [{ id: 11, recurrence_rule_id: 8, original_date: '2026-03-09T18:00:00Z' }];
    const out = bucketByDay({ classes: stored, rules: [rule as never] }, week, PARIS);
    expect(out.get('2026-03-09')!.map(label)).toEqual(['11']);
    expect(out.get('2026-03-11')!.map(label)).toEqual(['rule_8_2026-03-11']);
  });

  it('a day list leaves continuations out', () => {
    expect(eventsOfDay({ classes, rules: [] }, dayPeriod('2026-03-11', PARIS), PARIS).map(label)).toEqual(['3']);
  });
});
