import { addDays, format } from 'date-fns';
import { eventDate } from '../schedule';
import type { ClassRecord } from '../types';

/** How far ahead "My Classes" looks. */
export const COURSES_DAYS_AHEAD = 14;
/** The older detail screen assumes this when a class has no duration. */
export const COURSE_DEFAULT_DURATION_MIN = 90;

const dayOf = (date: Date) => format(date, 'yyyy-MM-dd');

/** The period asked for: local calendar days, today through two weeks on. */
export function coursesPeriod(today: Date): { startDate: string; endDate: string } {
  return { startDate: dayOf(today), endDate: dayOf(addDays(today, COURSES_DAYS_AHEAD)) };
}

export interface CourseDay {
  /** "YYYY-MM-DD", local. */
  day: string;
  date: Date;
  isToday: boolean;
  classes: ClassRecord[];
}

/** Classes by local calendar day of their start, days and classes in time order; undated ones are left out. */
export function groupByDay(classes: readonly ClassRecord[], today: Date): CourseDay[] {
  const todayKey = dayOf(today);
  const dated = classes.flatMap((k) => {
    const start = eventDate(k);
    return start ? [{ k, start }] : [];
  });
  dated.sort((a, b) => a.start.getTime() - b.start.getTime());
  const days = new Map<string, CourseDay>();
  for (const { k, start } of dated) {
    const key = dayOf(start);
    let day = days.get(key);
    if (!day) {
      day = { day: key, date: start, isToday: key === todayKey, classes: [] };
      days.set(key, day);
    }
    day.classes.push(k);
  }
  return [...days.values()];
}
