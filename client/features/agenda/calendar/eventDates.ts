import { isCompetition, isStage, type AgendaCompetition, type AgendaEvent } from '../types';
import { addDays, dayKeyOf, endOfDay, startOfDay, type DayKey } from './days';

const DEFAULT_DURATION_MIN = 60;

/** An event as the calendar places it; the part after midnight of a late class is a copy flagged so. */
export type CalendarEvent = AgendaEvent & { isContinuation?: boolean };

type Dated = {
  start_date?: string | null;
  end_date?: string | null;
  _dstCorrectedStartDate?: string;
  _dstCorrectedEndDate?: string;
  actual_date?: string | null;
  original_date?: string | null;
  duration_min?: number | null;
};

const readable = (text: string | null | undefined): Date | null => {
  if (!text) return null;
  const d = new Date(text);
  return Number.isNaN(d.getTime()) ? null : d;
};

/** The start: the occurrence's own, else the rule's corrected one, else the class's moved or scheduled date; else now. */
export function getEventDate(event: CalendarEvent, now: Date = new Date()): Date {
  const e = event as Dated;
  return (
    readable(e.start_date) ??
    readable(e._dstCorrectedStartDate) ??
    readable(e.actual_date) ??
    readable(e.original_date) ??
    new Date(now)
  );
}

export function getEventEndDate(event: CalendarEvent, now: Date = new Date()): Date {
  const e = event as Dated;
  const end = readable(e.end_date) ?? readable(e._dstCorrectedEndDate);
  if (end) return end;
  const minutes = e.duration_min && e.duration_min > 0 ? e.duration_min : DEFAULT_DURATION_MIN;
  return new Date(getEventDate(event, now).getTime() + minutes * 60_000);
}

/**
 * The day the event ends on. An end at exactly midnight closes the day
 * before: a class until 00:00 does not leave an empty piece on the next day.
 */
function endDayOf(event: CalendarEvent, timeZone: string): DayKey | null {
  return dayKeyOf(getEventEndDate(event).getTime() - 1, timeZone);
}

export function isCrossMidnight(event: CalendarEvent, timeZone: string): boolean {
  const startDay = dayKeyOf(getEventDate(event), timeZone);
  const endDay = endDayOf(event, timeZone);
  return startDay !== null && endDay !== null && endDay > startDay;
}

/** Where the event's block starts on the timeline: a continuation at the midnight before its end. */
export function getEffectiveStart(event: CalendarEvent, timeZone: string): Date {
  if (event.isContinuation) {
    const endDay = endDayOf(event, timeZone);
    if (endDay) return startOfDay(endDay, timeZone);
  }
  return getEventDate(event);
}

/** Where it ends: a late class is cut at the end of its first day, the continuation carries the rest. */
export function getEffectiveEnd(event: CalendarEvent, timeZone: string): Date {
  const end = getEventEndDate(event);
  if (!event.isContinuation && isCrossMidnight(event, timeZone)) {
    const startDay = dayKeyOf(getEventDate(event), timeZone);
    if (startDay) return endOfDay(startDay, timeZone);
  }
  return end;
}

/** The event's day in the calendar: the end's day for a continuation. */
export function eventDayKey(event: CalendarEvent, timeZone: string): DayKey | null {
  return event.isContinuation ? endDayOf(event, timeZone) : dayKeyOf(getEventDate(event), timeZone);
}

/** The days a competition covers, from its date to its end date (itself when it has none). */
export function competitionDays(c: AgendaCompetition, timeZone: string): DayKey[] {
  const first = dayKeyOf(c.date, timeZone);
  if (!first) return [];
  const last = (c.endDate && dayKeyOf(c.endDate, timeZone)) || first;
  const days: DayKey[] = [];
  for (let d = first; d <= last && days.length < 366; d = addDays(d, 1)) days.push(d);
  return days;
}

export function isEventPast(event: CalendarEvent, timeZone: string, now: Date = new Date()): boolean {
  if (isCompetition(event)) {
    const days = competitionDays(event, timeZone);
    const last = days[days.length - 1];
    return last !== undefined && now > endOfDay(last, timeZone);
  }
  if (isStage(event)) {
    const ends = event.dates.map((d) => readable(d.endTime)).filter((d): d is Date => d !== null);
    return ends.length > 0 && ends.every((end) => end < now);
  }
  return getEventEndDate(event, now) < now;
}

/** The copy drawn on the next day for the part after midnight. */
export function continuationOf(event: CalendarEvent): CalendarEvent {
  return { ...event, isContinuation: true } as CalendarEvent;
}
