import { isFull, participantCount } from '../enrollmentState';
import { classEnd, eventDate, hasTitle, isCanceled, isMoved } from '../schedule';
import { personName, type ClassRecord } from '../types';

/** Cards that know no duration draw an hour, as the class screen does. */
export const CARD_DEFAULT_DURATION_MIN = 60;

export type CardBadge = 'canceled' | 'moved' | null;

/** What a class card shows, decided apart from its drawing. */
export interface CardFacts {
  /** The class's own title, or null when the card falls back to its number. */
  title: string | null;
  start: Date | null;
  end: Date | null;
  professor: string | null;
  place: string | null;
  participants: number;
  capacity: number | null;
  badge: CardBadge;
  enrolled: boolean;
  full: boolean;
}

/** The professor: the one named on the class, else the first of an older payload's list. */
function professorOf(k: ClassRecord): string | null {
  const name = personName(k.professor) || personName(k.professors?.[0]);
  return name || null;
}

/**
 * The signed-in user counts as enrolled when the server says so (a canceled
 * enrolment does not count) or, in payloads without that flag, when he is
 * among the students.
 */
export function isUserEnrolled(k: ClassRecord, userId: number | null): boolean {
  if (k.is_enrolled !== undefined) return k.is_enrolled && k.enrollment_status !== 'canceled';
  return userId !== null && (k.students ?? []).some((s) => s.id === userId);
}

export function cardFacts(k: ClassRecord, userId: number | null): CardFacts {
  const start = eventDate(k);
  return {
    title: hasTitle(k) ? k.title!.trim() : null,
    start,
    end: start ? classEnd(start, k.duration_min, CARD_DEFAULT_DURATION_MIN) : null,
    professor: professorOf(k),
    place: k.address?.name?.trim() || k.address?.formatted_address?.trim() || null,
    participants: participantCount(k),
    capacity: k.max_capacity ?? null,
    // A canceled class says so even if it had been moved first.
    badge: isCanceled(k) ? 'canceled' : isMoved(k) ? 'moved' : null,
    enrolled: isUserEnrolled(k, userId),
    full: isFull(k),
  };
}

export const classScreenPath = (classId: number, academyId: number | null | undefined) =>
  `/course-modal?${new URLSearchParams({ id: String(classId), academyId: String(academyId ?? '') })}`;
