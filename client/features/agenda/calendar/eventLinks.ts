import { classScreenPath } from '@/features/classes/lists/cardFacts';
import { isClass, isOccurrence, isStage, type AgendaEvent } from '../types';

/** Where tapping an event leads: the class screen (an occurrence is stored on opening) or the workshop. */
export function eventPath(event: AgendaEvent, academyId: number | null): string | null {
  if (isClass(event)) return classScreenPath(event.id, event.academy_id ?? academyId);
  if (isOccurrence(event)) {
    const params = new URLSearchParams({
      recurrenceRuleId: String(event.recurrence_rule_id),
      academyId: String(event.academy_id ?? academyId ?? ''),
      date: event.start_date,
      title: event.title ?? '',
      description: event.description ?? '',
      duration_min: String(event.duration_min),
      start_date: event.start_date,
      end_date: event.end_date,
    });
    return `/course-modal?${params}`;
  }
  if (isStage(event)) return `/stage-modal?id=${event.id}`;
  // Competitions have no screen of their own yet.
  return null;
}

/** Stable React key of an event of a day. */
export function eventKey(event: AgendaEvent & { isContinuation?: boolean }): string {
  const base = isOccurrence(event)
    ? event.occurrenceKey
    : isClass(event)
      ? `class-${event.id}`
      : isStage(event)
        ? `stage-${event.id}`
        : `competition-${(event as { id: number }).id}`;
  return event.isContinuation ? `${base}-next` : base;
}
