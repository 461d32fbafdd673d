import { dayKeyOf, hourOf } from './days';
import { getEffectiveEnd, getEffectiveStart, getEventEndDate, type CalendarEvent } from './eventDates';

export const HOUR_HEIGHT = 80;
export const MIN_EVENT_HEIGHT = 30;
/** Below this height a block shows its title alone. */
export const DETAILED_EVENT_HEIGHT = 40;
const MIN_VISIBLE_HOURS = 6;
export const DEFAULT_HOURS = { first: 6, last: 22 } as const;

export interface PlacedEvent<E extends CalendarEvent = CalendarEvent> {
  event: E;
  column: number;
  columns: number;
}

/**
 * Side-by-side columns for overlapping events of one day: each cluster of
 * overlapping events shares one column count, each event taking the first
 * column free at its start.
 */
export function layoutEvents<E extends CalendarEvent>(events: readonly E[], timeZone: string): PlacedEvent<E>[] {
  const timed = events
    .map((event) => ({
      event,
      start: getEffectiveStart(event, timeZone).getTime(),
      end: getEffectiveEnd(event, timeZone).getTime(),
    }))
    .sort((a, b) => a.start - b.start);
  const placed: PlacedEvent<E>[] = [];
  let cluster: PlacedEvent<E>[] = [];
  let columnEnds: number[] = [];
  let clusterEnd = -Infinity;
  const close = () => {
    for (const p of cluster) p.columns = columnEnds.length;
    cluster = [];
    columnEnds = [];
  };
  for (const t of timed) {
    if (t.start >= clusterEnd) close();
    let column = columnEnds.findIndex((end) => end <= t.start);
    if (column === -1) column = columnEnds.push(t.end) - 1;
    else columnEnds[column] = t.end;
    const p = { event: t.event, column, columns: 1 };
    cluster.push(p);
    placed.push(p);
    clusterEnd = Math.max(clusterEnd === -Infinity ? t.end : clusterEnd, t.end);
  }
  close();
  return placed;
}

export interface HourRange {
  first: number;
  last: number;
}

/** An end on the hour stays there; any minutes round up, and the last minute of the day counts as 24. */
function endHour(end: Date, timeZone: string): number {
  const h = hourOf(end, timeZone);
  return h >= 23 + 59 / 60 ? 24 : Math.ceil(h - 1e-9);
}

/** The hours the week's timeline shows: an hour of margin around its events, six hours at least. */
export function visibleHours(events: readonly CalendarEvent[], timeZone: string): HourRange {
  if (events.length === 0) return { ...DEFAULT_HOURS };
  let first = 24;
  let last = 0;
  for (const event of events) {
    const start = event.isContinuation ? 0 : hourOf(getEffectiveStart(event, timeZone), timeZone);
    first = Math.min(first, Math.floor(start) - 1);
    const end = getEffectiveEnd(event, timeZone);
    // A cut late class runs to the end of its day.
    const endH = end.getTime() !== getEventEndDate(event).getTime() ? 24 : endHour(end, timeZone);
    last = Math.max(last, endH + 1);
  }
  first = Math.max(0, first);
  last = Math.min(24, last);
  const missing = MIN_VISIBLE_HOURS - (last - first);
  if (missing > 0) {
    first -= Math.floor(missing / 2);
    last += Math.ceil(missing / 2);
    if (first < 0) {
      last -= first;
      first = 0;
    }
    if (last > 24) {
      first = Math.max(0, first - (last - 24));
      last = 24;
    }
  }
  return { first, last };
}

export interface Geometry {
  top: number;
  height: number;
  /** Room for the time line and the label. */
  detailed: boolean;
}

/** Where the block sits in its column, in units from the first visible hour. */
export function eventGeometry(event: CalendarEvent, hours: HourRange, timeZone: string): Geometry {
  const start = event.isContinuation ? 0 : hourOf(getEffectiveStart(event, timeZone), timeZone);
  const endDate = getEventEndDate(event);
  let end = hourOf(endDate, timeZone);
  const startDay = event.isContinuation ? null : dayKeyOf(getEffectiveStart(event, timeZone), timeZone);
  if (startDay !== null && dayKeyOf(endDate.getTime() - 1, timeZone) !== startDay) end += 24;
  const limit = (hours.last - hours.first) * HOUR_HEIGHT;
  const top = Math.max(0, (start - hours.first) * HOUR_HEIGHT);
  const bottom = Math.min(limit, (end - hours.first) * HOUR_HEIGHT);
  const height = Math.max(MIN_EVENT_HEIGHT, bottom - top);
  return { top, height, detailed: height >= DETAILED_EVENT_HEIGHT };
}

/** Day columns fill a wide window; narrower ones scroll sideways with room for the busiest day. */
export function dayColumnWidth(input: {
  windowWidth: number;
  sidebarWidth: number;
  busiestColumns: number;
  hasAllDayEvents: boolean;
}): number {
  if (input.windowWidth > 999) return (input.windowWidth - input.sidebarWidth - 50) / 7;
  return (input.hasAllDayEvents ? 120 : 100) + 30 * Math.max(1, input.busiestColumns);
}

export const titleSize = (columns: number) => (columns <= 1 ? 12 : columns <= 3 ? 11 : 10);
