import { isUserEnrolled } from '@/features/classes/lists/cardFacts';
import { isClass, isCompetition, isOccurrence } from '../types';
import { isEventPast, type CalendarEvent } from './eventDates';

export type EventKind =
  | 'competition'
  | 'competition_past'
  | 'canceled'
  | 'past'
  | 'professor'
  | 'assistant'
  | 'enrolled'
  | 'default';

function teaching(event: CalendarEvent, userId: number | null): 'professor' | 'assistant' | null {
  if (userId === null) return null;
  if (isClass(event)) {
    if ((event.professor_id ?? event.professor?.id) === userId) return 'professor';
    if ((event.assistants ?? []).some((a) => a.id === userId)) return 'assistant';
  } else if (isOccurrence(event)) {
    const rule = event.recurrence_rule;
    if ((rule?.professor_id ?? rule?.professor?.id) === userId) return 'professor';
    const assistants = [...(rule?.assistant_ids ?? []), ...(rule?.assistants ?? []).map((a) => a.userId ?? a.id)];
    if (assistants.includes(userId)) return 'assistant';
  }
  return null;
}

/** What colours an event of the timeline, first match wins. */
export function eventKind(event: CalendarEvent, userId: number | null, timeZone: string, now: Date = new Date()): EventKind {
  if (isCompetition(event)) return isEventPast(event, timeZone, now) ? 'competition_past' : 'competition';
  if (isClass(event) && event.status === 'canceled') return 'canceled';
  if (isEventPast(event, timeZone, now)) return 'past';
  const role = teaching(event, userId);
  if (role) return role;
  if (isClass(event) && isUserEnrolled(event, userId)) return 'enrolled';
  return 'default';
}

export type MarkKind = 'competition' | 'competition_past' | 'canceled' | 'own' | 'default';

/** The month cell's dot: past classes keep their colour there, only competitions fade. */
export function monthMarkKind(event: CalendarEvent, userId: number | null, timeZone: string, now: Date = new Date()): MarkKind {
  if (isCompetition(event)) return isEventPast(event, timeZone, now) ? 'competition_past' : 'competition';
  if (isClass(event) && event.status === 'canceled') return 'canceled';
  if (teaching(event, userId) || (isClass(event) && isUserEnrolled(event, userId))) return 'own';
  return 'default';
}
