import type { ClassRecord } from '@/features/classes/types';
import { expandRecurrenceRule } from '@/features/recurrence/recurrenceUtils';
import type { RecurrenceRule } from '@/features/recurrence/types';
import type { Stage } from '@/features/stages/types';
import { isCompetition, isStage, type AgendaCompetition } from '../types';
import { dayKeyOf, dayRange, startOfDay, type DayKey, type Period } from './days';
import {
  competitionDays,
  continuationOf,
  eventDayKey,
  getEventDate,
  isCrossMidnight,
  type CalendarEvent,
} from './eventDates';
import { mergeOccurrencesWithClasses } from './mergeEvents';

export interface Sources {
  classes: readonly ClassRecord[];
  rules: readonly RecurrenceRule[];
  stages?: readonly Stage[];
  competitions?: readonly AgendaCompetition[];
}

/** Classes and the rules' sessions of the period, every slot once. */
export function scheduledEvents(sources: Sources, period: Period, timeZone: string) {
  const occurrences = sources.rules.flatMap((rule) => expandRecurrenceRule(rule, period.from, period.to, timeZone));
  return mergeOccurrencesWithClasses(occurrences, sources.classes, timeZone);
}

/** The days a workshop has a session on, each session counted on every day it touches. */
export function stageDays(stage: Stage, timeZone: string): DayKey[] {
  const days = new Set<DayKey>();
  for (const d of stage.dates) {
    const first = dayKeyOf(d.startTime, timeZone);
    if (!first) continue;
    const end = new Date(d.endTime).getTime();
    const last = (Number.isNaN(end) ? null : dayKeyOf(end - 1, timeZone)) ?? first;
    for (const day of dayRange(first, last < first ? first : last).slice(0, 31)) days.add(day);
  }
  return [...days];
}

/** The workshop's session on that day, for its time and its place in the day's order. */
export function stageSessionOn(stage: Stage, day: DayKey, timeZone: string) {
  return stage.dates.find((d) => {
    const first = dayKeyOf(d.startTime, timeZone);
    const last = dayKeyOf(new Date(d.endTime).getTime() - 1, timeZone) ?? first;
    return first !== null && first <= day && day <= (last ?? first);
  });
}

function orderOn(event: CalendarEvent, day: DayKey, timeZone: string): number {
  if (event.isContinuation) return -Infinity;
  if (isCompetition(event)) return startOfDay(day, timeZone).getTime();
  if (isStage(event)) {
    const session = stageSessionOn(event, day, timeZone);
    const t = session ? new Date(session.startTime).getTime() : NaN;
    return Number.isNaN(t) ? startOfDay(day, timeZone).getTime() : t;
  }
  return getEventDate(event).getTime();
}

export function sortDay(events: CalendarEvent[], day: DayKey, timeZone: string): CalendarEvent[] {
  return events
    .map((event, index) => ({ event, index, t: orderOn(event, day, timeZone) }))
    .sort((a, b) => a.t - b.t || a.index - b.index)
    .map(({ event }) => event);
}

/**
 * The period's events by local day, each day in order. A class that runs
 * past midnight also appears, as a continuation listed first, on the next
 * day when that day is in the period.
 */
export function bucketByDay(
  sources: Sources,
  period: Period,
  timeZone: string,
  { continuations = true }: { continuations?: boolean } = {},
): Map<DayKey, CalendarEvent[]> {
  const buckets = new Map<DayKey, CalendarEvent[]>(dayRange(period.first, period.last).map((d) => [d, []]));
  const put = (day: DayKey | null, event: CalendarEvent) => {
    if (day !== null) buckets.get(day)?.push(event);
  };
  for (const event of scheduledEvents(sources, period, timeZone)) {
    put(eventDayKey(event, timeZone), event);
    if (continuations && isCrossMidnight(event, timeZone)) {
      const copy = continuationOf(event);
      put(eventDayKey(copy, timeZone), copy);
    }
  }
  for (const stage of sources.stages ?? []) for (const day of stageDays(stage, timeZone)) put(day, stage);
  for (const c of sources.competitions ?? []) for (const day of competitionDays(c, timeZone)) put(day, c);
  for (const [day, events] of buckets) buckets.set(day, sortDay(events, day, timeZone));
  return buckets;
}

/** One day's list. */
export function eventsOfDay(sources: Sources, period: Period, timeZone: string): CalendarEvent[] {
  return bucketByDay(sources, period, timeZone, { continuations: false }).get(period.first) ?? [];
}

