import { DAYS_OF_WEEK, type DayOfWeek, type Frequency, type Occurrence, type RecurrenceRule } from './types';
import {
  civilDate,
  dayNumber,
  daysInMonth,
  instantOfWallTime,
  isoDay,
  isoWeekday,
  resolveTimeZone,
  wallTimeOf,
  type WallTime,
} from './zonedTime';

// A rule is expanded the way RFC 5545 reads an RRULE (DTSTART = start_date,
// FREQ, INTERVAL, BYDAY, UNTIL, COUNT, weeks starting on Monday), with one
// choice of ours: days, weekdays and months are those of the academy's own
// calendar, and every session starts at the start's wall-clock time there.
// Walking the UTC calendar instead would move a Paris class at 00:30 to the
// previous weekday, and 19:00 to 18:00 or 20:00 after a change of hour.

const COUNT_CAP = 10_000;
const DAY_MS = 86_400_000;

/** `by_day` as a list of day codes, whether it came as a list or as JSON text; anything else is no days. */
export function parseByDay(value: RecurrenceRule['by_day']): DayOfWeek[] {
  let list: unknown = value;
  if (typeof value === 'string') {
    try {
      list = JSON.parse(value);
    } catch {
      return [];
    }
  }
  if (!Array.isArray(list)) return [];
  const days: DayOfWeek[] = [];
  for (const item of list) {
    const code = typeof item === 'string' ? item.trim().toUpperCase() : '';
    if ((DAYS_OF_WEEK as readonly string[]).includes(code) && !days.includes(code as DayOfWeek)) {
      days.push(code as DayOfWeek);
    }
  }
  return days;
}

export function frequencyOf(rule: Pick<RecurrenceRule, 'frequency'>): Frequency | null {
  const f = typeof rule.frequency === 'string' ? rule.frequency.trim().toLowerCase() : '';
  return f === 'daily' || f === 'weekly' || f === 'monthly' || f === 'yearly' ? f : null;
}

function parseInstant(value: Date | string | number | null | undefined): Date | null {
  if (value === null || value === undefined || value === '') return null;
  const date = value instanceof Date ? new Date(value.getTime()) : new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

const DAY_ONLY = /^(\d{4})-(\d{2})-(\d{2})$/;

/** The last local day of a rule: a "yyyy-MM-dd" day as it stands, an instant by its day in the zone. */
function untilDayOf(until: string, timeZone: string): number | null {
  const m = DAY_ONLY.exec(until.trim());
  if (m) return dayNumber(Number(m[1]), Number(m[2]), Number(m[3]));
  const instant = parseInstant(until);
  if (!instant) return null;
  const w = wallTimeOf(instant, timeZone);
  return dayNumber(w.year, w.month, w.day);
}

interface RuleReading {
  /** The start's wall-clock reading: its time of day is every session's. */
  wall: WallTime;
  /** The local days of the sessions, in order, within `until`, `count` and the last day asked for. */
  days: Generator<number>;
}

/**
 * Reads a rule on the zone's calendar, or null when it has no sessions.
 * Days are computed first and instants only for the days a caller keeps,
 * so a rule started years ago costs little. Throws on an unreadable `until`.
 */
function readRule(rule: RecurrenceRule, timeZone: string, lastDay: number): RuleReading | null {
  const frequency = frequencyOf(rule);
  const start = parseInstant(rule.start_date);
  if (!frequency || !start) return null;
  const interval = rule.interval ?? 1;
  if (!Number.isInteger(interval) || interval <= 0) return null;
  let count = Infinity;
  if (rule.count !== null && rule.count !== undefined) {
    if (typeof rule.count !== 'number' || !Number.isFinite(rule.count) || rule.count <= 0) return null;
    count = Math.min(Math.floor(rule.count), COUNT_CAP);
  }
  const wall = wallTimeOf(start, timeZone);
  const startDay = dayNumber(wall.year, wall.month, wall.day);
  let endDay = lastDay;
  if (rule.until) {
    const untilDay = untilDayOf(rule.until, timeZone);
    if (untilDay === null) throw new Error('unreadable until');
    if (untilDay < startDay) return null;
    endDay = Math.min(endDay, untilDay);
  }
  const listed = parseByDay(rule.by_day).map((code) => DAYS_OF_WEEK.indexOf(code));
  return { wall, days: sessionDays({ frequency, interval, count, wall, startDay, endDay, listed }) };
}

function* sessionDays(r: {
  frequency: Frequency;
  interval: number;
  count: number;
  wall: WallTime;
  startDay: number;
  endDay: number;
  listed: number[];
}): Generator<number> {
  const { frequency, interval, wall, startDay, endDay, listed } = r;
  // Without days a weekly rule keeps the start's weekday, as an RRULE does.
  const weekdays = new Set(listed.length > 0 ? listed : frequency === 'weekly' ? [isoWeekday(startDay)] : []);
  const matches = (d: number) => weekdays.size === 0 || weekdays.has(isoWeekday(d));
  const weekOrder = [...weekdays].sort((a, b) => a - b);
  let remaining = r.count;

  for (let period = 0; ; period += 1) {
    const step = period * interval;
    let first: number;
    let days: number[];
    if (frequency === 'daily') {
      first = startDay + step;
      days = matches(first) ? [first] : [];
    } else if (frequency === 'weekly') {
      first = startDay - isoWeekday(startDay) + 7 * step;
      days = weekOrder.map((w) => first + w);
    } else if (frequency === 'monthly') {
      const months = wall.month - 1 + step;
      const year = wall.year + Math.floor(months / 12);
      const month = (months % 12) + 1;
      first = dayNumber(year, month, 1);
      days = spanDays(first, daysInMonth(year, month), listed.length > 0, matches, wall.day);
    } else {
      const year = wall.year + step;
      first = dayNumber(year, 1, 1);
      days =
        listed.length > 0
          ? spanDays(first, dayNumber(year + 1, 1, 1) - first, true, matches, 0)
          : wall.month !== 2 || wall.day <= daysInMonth(year, 2)
            ? [dayNumber(year, wall.month, wall.day)]
            : [];
    }
    if (first > endDay) return;
    for (const d of days) {
      if (d < startDay) continue;
      if (d > endDay) return;
      yield d;
      remaining -= 1;
      if (remaining <= 0) return;
    }
  }
}

/** The instant a session starts: the start's wall-clock time on that local day. */
function sessionStart(dayNo: number, wall: WallTime, timeZone: string): Date {
  return instantOfWallTime({ ...civilDate(dayNo), hour: wall.hour, minute: wall.minute, second: wall.second }, timeZone);
}

/** The days of a month: every listed weekday, else the given day of the month when the month has it. */
function spanDays(first: number, length: number, byWeekday: boolean, matches: (d: number) => boolean, monthDay: number) {
  if (!byWeekday) return monthDay <= length ? [first + monthDay - 1] : [];
  const days: number[] = [];
  for (let d = first; d < first + length; d += 1) if (matches(d)) days.push(d);
  return days;
}

export function occurrenceKey(ruleId: number, localDay: string): string {
  return `rule_${ruleId}_${localDay}`;
}

function occurrenceOf(rule: RecurrenceRule, dayNo: number, start: Date): Occurrence {
  // A rule without a duration gives sessions of an hour, and their end says so too.
  const duration = rule.duration_min && rule.duration_min > 0 ? rule.duration_min : 60;
  return {
    occurrenceKey: occurrenceKey(rule.id, isoDay(civilDate(dayNo))),
    recurrence_rule_id: rule.id,
    title: rule.title || 'Cours',
    description: rule.description,
    start_date: start.toISOString(),
    end_date: new Date(start.getTime() + duration * 60_000).toISOString(),
    duration_min: duration,
    academy_id: rule.academy_id,
    isJoined: false,
    recurrence_rule: rule,
  };
}

export interface ExpandOptions {
  /** Stop after this many occurrences in the period. */
  limit?: number;
}

/**
 * The occurrences of a rule that start between `from` and `to`, both
 * included, computed on the calendar of `timeZone` (the academy's; the
 * browser's when absent or unknown). A `count` is used up from the start,
 * so sessions before `from` count too. A rule that cannot be read has no
 * occurrences.
 */
export function expandRecurrenceRule(
  rule: RecurrenceRule,
  from: Date | string | number,
  to: Date | string | number,
  timeZone?: string | null,
  options: ExpandOptions = {},
): Occurrence[] {
  try {
    const zone = resolveTimeZone(timeZone);
    const lo = parseInstant(from);
    const hi = parseInstant(to);
    if (!lo || !hi || lo > hi) return [];
    const h = wallTimeOf(hi, zone);
    const l = wallTimeOf(lo, zone);
    const reading = readRule(rule, zone, dayNumber(h.year, h.month, h.day));
    if (!reading) return [];
    const firstDay = dayNumber(l.year, l.month, l.day);
    const limit = options.limit ?? Infinity;
    const found: Occurrence[] = [];
    for (const day of reading.days) {
      // A day before the period's first one starts before it: it only uses up the count.
      if (day < firstDay) continue;
      if (found.length >= limit) break;
      const start = sessionStart(day, reading.wall, zone);
      if (start > hi) break;
      if (start >= lo) found.push(occurrenceOf(rule, day, start));
    }
    return found;
  } catch {
    return [];
  }
}

/**
 * A stored class of the rule shown at the rule's wall-clock time on its own
 * local day: a class stored before a change of hour would otherwise show an
 * hour off afterwards. Unreadable input gives the date back unchanged.
 */
export function correctClassTimeForDST(
  date: Date | string | number,
  rule: Pick<RecurrenceRule, 'start_date'>,
  timeZone?: string | null,
): Date {
  const value = parseInstant(date);
  const start = parseInstant(rule.start_date);
  if (!value) return new Date(date);
  if (!start) return value;
  const zone = resolveTimeZone(timeZone);
  const day = wallTimeOf(value, zone);
  const clock = wallTimeOf(start, zone);
  return instantOfWallTime({ ...day, hour: clock.hour, minute: clock.minute, second: clock.second }, zone);
}

// Far enough for any rule to meet its next session: a 29 February every
// 100 years can wait four centuries.
const NEXT_HORIZON_MS = 401 * 366 * DAY_MS;

/**
 * The first `n` sessions at or after `after` (the rule's start by default).
 * This reads the expansion above rather than stepping through the rule a
 * second way, so lists and "next session" texts never disagree.
 */
export function getNextOccurrences(
  rule: RecurrenceRule,
  n = 5,
  timeZone?: string | null,
  after?: Date | string | number,
): Date[] {
  const from = parseInstant(after ?? rule.start_date);
  if (!from || n <= 0) return [];
  return expandRecurrenceRule(rule, from, from.getTime() + NEXT_HORIZON_MS, timeZone, { limit: n }).map(
    (o) => new Date(o.start_date),
  );
}

export function getNextOccurrence(
  rule: RecurrenceRule,
  timeZone?: string | null,
  after?: Date | string | number,
): Date | null {
  return getNextOccurrences(rule, 1, timeZone, after)[0] ?? null;
}

/** Active until the end of its `until` day; a rule without one (or with an unreadable one) never ends. */
export function isRuleActive(
  rule: Pick<RecurrenceRule, 'until'>,
  now: Date = new Date(),
  timeZone?: string | null,
): boolean {
  if (!rule.until) return true;
  const zone = resolveTimeZone(timeZone);
  const untilDay = untilDayOf(rule.until, zone);
  if (untilDay === null) return true;
  const w = wallTimeOf(now, zone);
  return dayNumber(w.year, w.month, w.day) <= untilDay;
}

/** The local day of an instant in the zone, "yyyy-MM-dd". */
export function localDayOf(instant: Date | string | number, timeZone?: string | null): string | null {
  const value = parseInstant(instant);
  if (!value) return null;
  return isoDay(wallTimeOf(value, resolveTimeZone(timeZone)));
}
