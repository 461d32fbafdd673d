// Calendar days of the agenda, "yyyy-MM-dd", always read on the academy's
// clock: a class at 23:30 in Paris belongs to its Paris day, whatever the
// browser's zone or the date part of its UTC text says.
import { localDayOf } from '@/features/recurrence/recurrenceUtils';
import {
  civilDate,
  dayNumber,
  daysInMonth,
  instantOfWallTime,
  isoDay,
  isoWeekday,
  resolveTimeZone,
  wallTimeOf,
} from '@/features/recurrence/zonedTime';

export type DayKey = string;

const parts = (key: DayKey) => {
  const [year, month, day] = key.split('-').map(Number);
  return { year: year!, month: month!, day: day! };
};

const numberOf = (key: DayKey) => {
  const p = parts(key);
  return dayNumber(p.year, p.month, p.day);
};

export const keyOfNumber = (dayNo: number): DayKey => isoDay(civilDate(dayNo));

export function todayKey(timeZone: string, now: Date = new Date()): DayKey {
  return isoDay(wallTimeOf(now, resolveTimeZone(timeZone)));
}

/** The local day of an instant; an unreadable one has none. */
export const dayKeyOf = (instant: Date | string | number, timeZone: string): DayKey | null => localDayOf(instant, timeZone);

export const addDays = (key: DayKey, n: number): DayKey => keyOfNumber(numberOf(key) + n);

/** 0 = Monday … 6 = Sunday. */
export const weekdayOf = (key: DayKey) => isoWeekday(numberOf(key));

export const daysBetween = (from: DayKey, to: DayKey) => numberOf(to) - numberOf(from);

/** The Monday of the key's week. */
export const weekStartOf = (key: DayKey): DayKey => addDays(key, -weekdayOf(key));

export function addMonths(key: DayKey, n: number): DayKey {
  const p = parts(key);
  const index = p.year * 12 + (p.month - 1) + n;
  const year = Math.floor(index / 12);
  const month = (index % 12) + 1;
  return isoDay({ year, month, day: Math.min(p.day, daysInMonth(year, month)) });
}

export const monthStartOf = (key: DayKey): DayKey => `${key.slice(0, 8)}01`;

export function monthEndOf(key: DayKey): DayKey {
  const p = parts(key);
  return isoDay({ ...p, day: daysInMonth(p.year, p.month) });
}

/** Every day from `first` to `last`, both included. */
export function dayRange(first: DayKey, last: DayKey): DayKey[] {
  const out: DayKey[] = [];
  for (let n = numberOf(first), end = numberOf(last); n <= end; n += 1) out.push(keyOfNumber(n));
  return out;
}

/** The month grid: from the Monday on or before the 1st to the Sunday on or after the last day. */
export function monthGridDays(monthKey: DayKey): DayKey[] {
  const first = weekStartOf(monthStartOf(monthKey));
  const last = monthEndOf(monthKey);
  return dayRange(first, addDays(last, 6 - weekdayOf(last)));
}

/** The instant the local day starts. */
export function startOfDay(key: DayKey, timeZone: string): Date {
  return instantOfWallTime({ ...parts(key), hour: 0, minute: 0, second: 0 }, resolveTimeZone(timeZone));
}

/** The last millisecond of the local day (days of 23 or 25 hours included). */
export function endOfDay(key: DayKey, timeZone: string): Date {
  return new Date(startOfDay(addDays(key, 1), timeZone).getTime() - 1);
}

/** A period of local days, as the class endpoint takes it and as instants for the rules. */
export interface Period {
  first: DayKey;
  last: DayKey;
  from: Date;
  to: Date;
}

export function periodOf(first: DayKey, last: DayKey, timeZone: string): Period {
  return { first, last, from: startOfDay(first, timeZone), to: endOfDay(last, timeZone) };
}

export const dayPeriod = (key: DayKey, timeZone: string) => periodOf(key, key, timeZone);

export function weekPeriod(anyDay: DayKey, timeZone: string): Period {
  const monday = weekStartOf(anyDay);
  return periodOf(monday, addDays(monday, 6), timeZone);
}

/** The month with a week either side, so the grid's leading and trailing days are filled too. */
export function monthPeriod(anyDay: DayKey, timeZone: string): Period {
  return periodOf(addDays(monthStartOf(anyDay), -7), addDays(monthEndOf(anyDay), 7), timeZone);
}

/** Hours and minutes of an instant on the local clock, as a decimal hour. */
export function hourOf(instant: Date, timeZone: string): number {
  const w = wallTimeOf(instant, resolveTimeZone(timeZone));
  return w.hour + w.minute / 60 + w.second / 3600;
}

/** "HH:mm" on the local clock. */
export function clockText(instant: Date, timeZone: string): string {
  const w = wallTimeOf(instant, resolveTimeZone(timeZone));
  return `${String(w.hour).padStart(2, '0')}:${String(w.minute).padStart(2, '0')}`;
}

/** A Date whose browser-local fields read the day, for formatting day names with date-fns. */
export function calendarDate(key: DayKey): Date {
  const p = parts(key);
  return new Date(p.year, p.month - 1, p.day, 12);
}
