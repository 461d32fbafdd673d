// Wall-clock time in a named time zone, on the platform's own zone data
// (Intl), so that an academy's 19:00 stays 19:00 whatever zone the browser
// is in and whichever side of a change of hour the day falls.

/** A civil date and time of day, months 1-12. */
export interface WallTime {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
  second: number;
}

const formatters = new Map<string, Intl.DateTimeFormat>();

function formatterFor(timeZone: string): Intl.DateTimeFormat {
  let f = formatters.get(timeZone);
  if (!f) {
    f = new Intl.DateTimeFormat('en-US', {
      timeZone,
      hourCycle: 'h23',
      year: 'numeric',
      month: 'numeric',
      day: 'numeric',
      hour: 'numeric',
      minute: 'numeric',
      second: 'numeric',
    });
    formatters.set(timeZone, f);
  }
  return f;
}

export function isValidTimeZone(timeZone: string | null | undefined): timeZone is string {
  if (!timeZone) return false;
  try {
    formatterFor(timeZone);
    return true;
  } catch {
    return false;
  }
}

export function browserTimeZone(): string {
  return new Intl.DateTimeFormat().resolvedOptions().timeZone || 'UTC';
}

/** The zone to compute in: the given one when the platform knows it, else the browser's. */
export function resolveTimeZone(timeZone?: string | null): string {
  return isValidTimeZone(timeZone) ? timeZone : browserTimeZone();
}

/** The wall-clock reading of an instant in the zone (milliseconds dropped). */
export function wallTimeOf(instant: Date | number, timeZone: string): WallTime {
  const parts = formatterFor(timeZone).formatToParts(new Date(instant));
  const get = (type: Intl.DateTimeFormatPartTypes) => Number(parts.find((p) => p.type === type)?.value);
  return {
    year: get('year'),
    month: get('month'),
    day: get('day'),
    // Some engines still write midnight as 24 under h23.
    hour: get('hour') % 24,
    minute: get('minute'),
    second: get('second'),
  };
}

const asUtc = (w: WallTime) => Date.UTC(w.year, w.month - 1, w.day, w.hour, w.minute, w.second);

/** How far the zone's clock is ahead of UTC at that instant, in milliseconds. */
export function zoneOffsetMs(instant: Date | number, timeZone: string): number {
  const ms = new Date(instant).getTime();
  const whole = ms - (((ms % 1000) + 1000) % 1000);
  return asUtc(wallTimeOf(whole, timeZone)) - whole;
}

const HOUR = 3_600_000;

/**
 * The instant at which the zone's clock reads `wall`. A reading the clock
 * passes twice (autumn) is its first pass; one it skips (spring) is read
 * with the offset in force before the change, so 02:30 becomes 03:30, as
 * calendar software does (RFC 5545, 3.3.5).
 */
export function instantOfWallTime(wall: WallTime, timeZone: string): Date {
  const local = asUtc(wall);
  // Changes of hour are far more than 12 hours apart, so the offsets on
  // either side of the reading are the only candidates.
  const before = zoneOffsetMs(local - 12 * HOUR, timeZone);
  const after = zoneOffsetMs(local + 12 * HOUR, timeZone);
  if (before === after) return new Date(local - before);
  const fits = [before, after]
    .map((offset) => local - offset)
    .filter((t) => asUtc(wallTimeOf(t, timeZone)) === local);
  return new Date(fits.length > 0 ? Math.min(...fits) : local - before);
}

/** Days since 1970-01-01 of a civil date, and back: calendar arithmetic without zones. */
export const dayNumber = (year: number, month: number, day: number) => Date.UTC(year, month - 1, day) / 86_400_000;

export function civilDate(dayNo: number): { year: number; month: number; day: number } {
  const d = new Date(dayNo * 86_400_000);
  return { year: d.getUTCFullYear(), month: d.getUTCMonth() + 1, day: d.getUTCDate() };
}

/** 0 = Monday … 6 = Sunday. */
export const isoWeekday = (dayNo: number) => (((dayNo + 3) % 7) + 7) % 7;

export const daysInMonth = (year: number, month: number) => new Date(Date.UTC(year, month, 0)).getUTCDate();

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

export function isoDay(date: { year: number; month: number; day: number }): string {
  return `${pad(date.year, 4)}-${pad(date.month)}-${pad(date.day)}`;
}
