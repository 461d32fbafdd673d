import { classEnd, eventDate } from './schedule';
import type { ClassRecord } from './types';

export type EnrollmentState =
  | 'not_authenticated'
  | 'past'
  | 'enrolled_as_professor'
  | 'enrolled_as_assistant'
  | 'enrolled_as_student'
  | 'enrolled_attended'
  | 'canceled'
  | 'full'
  | 'can_enroll';

/** A rule's occurrence not stored yet: its start and who teaches it. */
export interface OccurrenceInfo {
  start: Date;
  durationMin: number;
  professorId?: number | null;
  assistantIds?: number[];
}

interface StateInput {
  userId: number | null;
  now?: Date;
  /** A list item also knows when a class is full. */
  inList?: boolean;
}

const DEFAULT_DURATION_MIN = 60;

/** The signed-in user's standing towards a stored class, in the order the screens decide it. */
export function classEnrollmentState(k: ClassRecord, { userId, now = new Date(), inList = false }: StateInput): EnrollmentState {
  if (userId === null) return 'not_authenticated';
  const start = eventDate(k);
  if (start && classEnd(start, k.duration_min, DEFAULT_DURATION_MIN) < now) return 'past';
  const professorId = k.professor_id ?? k.professor?.id ?? null;
  if (professorId === userId) return 'enrolled_as_professor';
  if ((k.assistants ?? []).some((a) => a.id === userId)) return 'enrolled_as_assistant';
  if (k.is_enrolled) {
    if (k.enrollment_status === 'canceled') return 'can_enroll';
    if (k.enrollment_status === 'attended') return 'enrolled_attended';
    return 'enrolled_as_student';
  }
  if (k.status === 'canceled') return 'canceled';
  if (inList && isFull(k)) return 'full';
  return 'can_enroll';
}

/** The same for an occurrence of a rule that no one has opened yet. */
export function occurrenceEnrollmentState(o: OccurrenceInfo, { userId, now = new Date() }: StateInput): EnrollmentState {
  if (userId === null) return 'not_authenticated';
  if (classEnd(o.start, o.durationMin, DEFAULT_DURATION_MIN) < now) return 'past';
  if (o.professorId === userId) return 'enrolled_as_professor';
  if ((o.assistantIds ?? []).includes(userId)) return 'enrolled_as_assistant';
  return 'can_enroll';
}

export function participantCount(k: ClassRecord): number {
  return k.participants_count ?? k.students?.length ?? 0;
}

/** Full when a capacity is set and the students have reached it. */
export function isFull(k: ClassRecord): boolean {
  return k.max_capacity != null && participantCount(k) >= k.max_capacity;
}
