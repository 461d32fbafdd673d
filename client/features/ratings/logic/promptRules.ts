import type { EnrollmentStatus } from '@/features/classes/types';

/** How long a student stays on a class material before leaving it offers the rating prompt. */
export const ENGAGED_AFTER_MS = 10_000;

export interface PromptFacts {
  inClass: boolean;
  /** Ten seconds on the material, or its video played. */
  engaged: boolean;
  myRatingLoaded: boolean;
  hasRating: boolean;
  isManager: boolean;
  dismissed: boolean;
  known: boolean;
  enrolled: boolean;
  attended: boolean;
}

/** Leaving opens the rating prompt only when every condition holds. */
export const shouldPrompt = (f: PromptFacts): boolean =>
  f.inClass && f.engaged && f.myRatingLoaded && !f.hasRating && !f.isManager && !f.dismissed && f.known && f.enrolled && f.attended;

/** The "To rate" badge: a student who attended a class that took place and has not rated. */
export function showToRate(f: {
  isManager: boolean;
  myRatingLoaded: boolean;
  hasRating: boolean;
  attended: boolean;
  classDate: string | null;
  now?: Date;
}): boolean {
  if (f.isManager || !f.myRatingLoaded || f.hasRating || !f.attended) return false;
  if (!f.classDate) return true;
  const when = new Date(f.classDate);
  // An unreadable date counts as absent.
  return Number.isNaN(when.getTime()) || when.getTime() <= (f.now ?? new Date()).getTime();
}

/** The professor has validated the student's presence (late arrivals count as present). */
export const attendanceValidated = (status: EnrollmentStatus | null | undefined): boolean =>
  status === 'attended' || status === 'late';

/** Enrolled and not canceled. */
export const isEnrolledIn = (cls: { is_enrolled?: boolean; enrollment_status?: EnrollmentStatus | null } | null | undefined) =>
  !!cls?.is_enrolled && cls.enrollment_status !== 'canceled';

export const promptKey = (materialId: number, classId: number): string => `${materialId}-${classId}`;

/** A positive whole number from a route parameter; null otherwise. */
export function idParam(raw: string | null | undefined): number | null {
  if (!raw || !/^\d+$/.test(raw)) return null;
  const id = Number(raw);
  return Number.isSafeInteger(id) && id > 0 ? id : null;
}
