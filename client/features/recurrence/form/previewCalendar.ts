import { expandRecurrenceRule } from '../recurrenceUtils';
import type { Occurrence, RecurrenceRule } from '../types';
import { isoDay, resolveTimeZone, wallTimeOf } from '../zonedTime';

/** A month of the academy's calendar, months 1-12. */
export interface Month {
  year: number;
  month: number;
}

export const PREVIEW_LIMIT = 200;

/** English calendars start the week on Sunday; the others on Monday. */
export const weekStartsOn = (language: string) => (language === 'en' ? 0 : 1);

export function addMonths({ year, month }: Month, n: number): Month {
  const index = year * 12 + (month - 1) + n;
  return { year: Math.floor(index / 12), month: (index % 12) + 1 };
}

export function monthOf(instant: Date | string, timeZone: string): Month | null {
  const date = new Date(instant);
  if (Number.isNaN(date.getTime())) return null;
  const w = wallTimeOf(date, timeZone);
  return { year: w.year, month: w.month };
}

/**
 * The sessions the preview shows: from the start to whichever is later of
 * the end of the second month after the one shown and six months after the
 * start, at most 200, grouped by the academy's local day.
 */
export function previewSessions(rule: RecurrenceRule, shown: Month, timeZone?: string | null): Map<string, Occurrence[]> {
  const zone = resolveTimeZone(timeZone);
  const start = new Date(rule.start_date);
  const byDay = new Map<string, Occurrence[]>();
  if (Number.isNaN(start.getTime())) return byDay;
  const afterShown = addMonths(shown, 3);
  // The first instant of the month after the window, read as UTC: at most a
  // day off, which the six-month floor and the next arrow make up for.
  const shownEnd = Date.UTC(afterShown.year, afterShown.month - 1, 1);
  const sixMonths = new Date(start);
  sixMonths.setUTCMonth(sixMonths.getUTCMonth() + 6);
  const to = Math.max(shownEnd, sixMonths.getTime());
  for (const occurrence of expandRecurrenceRule(rule, start, to, zone, { limit: PREVIEW_LIMIT })) {
    const day = isoDay(wallTimeOf(new Date(occurrence.start_date), zone));
    const list = byDay.get(day);
    if (list) list.push(occurrence);
    else byDay.set(day, [occurrence]);
  }
  return byDay;
}

/** "yyyy-MM-dd" of a day of a month. */
export const dayKey = ({ year, month }: Month, day: number) => isoDay({ year, month, day });
