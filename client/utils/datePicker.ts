// Date arithmetic for the date field and its picker dialog. Everything works on
// local calendar fields: the user picks a day on their own calendar.

export type DatePickerMode = 'date' | 'datetime';

export function daysInMonth(year: number, monthIndex: number): number {
  return new Date(year, monthIndex + 1, 0).getDate();
}

/** Moves to another month and year keeping the day, lowered to the month's last day when needed. */
export function withMonthAndYear(date: Date, year: number, monthIndex: number): Date {
  const day = Math.min(date.getDate(), daysInMonth(year, monthIndex));
  return new Date(year, monthIndex, day, date.getHours(), date.getMinutes(), date.getSeconds(), date.getMilliseconds());
}

export function withMonth(date: Date, monthIndex: number): Date {
  return withMonthAndYear(date, date.getFullYear(), monthIndex);
}

export function withYear(date: Date, year: number): Date {
  return withMonthAndYear(date, year, date.getMonth());
}

/** Picking a day sets the calendar day and keeps the time of day. */
export function withDay(date: Date, year: number, monthIndex: number, day: number): Date {
  return new Date(year, monthIndex, day, date.getHours(), date.getMinutes(), date.getSeconds(), date.getMilliseconds());
}

export function withTime(date: Date, hours: number, minutes: number): Date {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate(), hours, minutes, 0, 0);
}

/** From ten years ahead down to a hundred years back: birthdays and upcoming events alike. */
export function pickerYears(currentYear: number): number[] {
  const years: number[] = [];
  for (let year = currentYear + 10; year >= currentYear - 100; year--) years.push(year);
  return years;
}

export const MINUTE_STEP = 5;
export const PICKER_HOURS = Array.from({ length: 24 }, (_, i) => i);
export const PICKER_MINUTES = Array.from({ length: 60 / MINUTE_STEP }, (_, i) => i * MINUTE_STEP);

export function snapMinutes(minutes: number): number {
  return Math.floor(minutes / MINUTE_STEP) * MINUTE_STEP;
}

const FRENCH_MONTHS = ['Janvier', 'Février', 'Mars', 'Avril', 'Mai', 'Juin', 'Juillet', 'Août', 'Septembre', 'Octobre', 'Novembre', 'Décembre'];
const ENGLISH_MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];

/** The picker header and month list are French for a French interface and English for every other language. */
export function pickerMonthNames(language: string): string[] {
  return language.toLowerCase().startsWith('fr') ? FRENCH_MONTHS : ENGLISH_MONTHS;
}

export function parseIsoValue(value: string | null | undefined): Date | null {
  if (!value) return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

export function initialPickerDate(value: string | null | undefined, defaultDate: Date | undefined, now: Date): Date {
  return parseIsoValue(value) ?? (defaultDate ? new Date(defaultDate) : new Date(now));
}

/** The value in the system's regional format, with two-digit fields. */
export function formatDateFieldValue(value: string | null | undefined, mode: DatePickerMode, locale?: string): string | null {
  const date = parseIsoValue(value);
  if (!date) return null;
  return new Intl.DateTimeFormat(locale, {
    day: '2-digit',
    month: '2-digit',
    year: 'numeric',
    ...(mode === 'datetime' ? { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' as const } : null),
  }).format(date);
}

/**
 * The month grid as weeks of seven cells (null outside the month), weeks
 * starting on Monday by default.
 */
export function monthGrid(year: number, monthIndex: number, weekStartsOn = 1): (number | null)[][] {
  const firstWeekday = new Date(year, monthIndex, 1).getDay();
  const lead = (firstWeekday - weekStartsOn + 7) % 7;
  const cells: (number | null)[] = Array.from({ length: lead }, () => null);
  for (let day = 1; day <= daysInMonth(year, monthIndex); day++) cells.push(day);
  while (cells.length % 7 !== 0) cells.push(null);
  const weeks: (number | null)[][] = [];
  for (let i = 0; i < cells.length; i += 7) weeks.push(cells.slice(i, i + 7));
  return weeks;
}

/** Value for the platform's own date or date-and-time input. */
export function toNativeInputValue(date: Date, mode: DatePickerMode): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  const day = `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
  return mode === 'datetime' ? `${day}T${pad(date.getHours())}:${pad(date.getMinutes())}` : day;
}

/** Reads the platform input back; an incomplete entry gives null. */
export function fromNativeInputValue(value: string, mode: DatePickerMode): Date | null {
  const match = mode === 'datetime'
    ? /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})/.exec(value)
    : /^(\d{4})-(\d{2})-(\d{2})$/.exec(value);
  if (!match) return null;
  const [, y, m, d, hh = '0', mm = '0'] = match;
  const date = new Date(Number(y), Number(m) - 1, Number(d), Number(hh), Number(mm));
  return Number.isNaN(date.getTime()) ? null : date;
}
