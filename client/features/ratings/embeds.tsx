// The rating pieces that the material screens embed. Each screen imports them
// from here, so the material screens do not depend on how ratings are built.
import type { ReactNode } from 'react';

export interface ClassMaterialContext {
  classId: number;
  materialId: number;
  /** The caller's attendance there was validated (enrolment status "attended"). */
  attended: boolean;
  /** Enrolled and not canceled. */
  enrolled: boolean;
  isManager: boolean;
}

/** "My rating" card of a class material. */
export function MyRatingCard(_props: ClassMaterialContext): ReactNode {
  return null;
}

/** Managers' "Rating statistics" card of a material in a class. */
export function RatingStatsCard(_props: { classId: number; materialId: number }): ReactNode {
  return null;
}

/** Ratings below the owner's material detail: overview, charts, classes and students tabs. */
export function MaterialRatingsSection(_props: { academyId: number; materialId: number }): ReactNode {
  return null;
}

/** The "To rate" badge of a class materials list item (null when it does not apply). */
export function ToRateBadge(_props: ClassMaterialContext & { classDate: string | null }): ReactNode {
  return null;
}

/**
 * The rating prompt offered when a student leaves a class material:
 * `videoPlayed()` when the video starts; `leave(goBack)` either opens the
 * prompt or calls `goBack`.
 */
export function useRatingPromptOnLeave(
  _ctx: ClassMaterialContext & { title: string | null; known: boolean },
): { videoPlayed: () => void; leave: (goBack: () => void) => void } {
  return { videoPlayed: () => undefined, leave: (goBack) => goBack() };
}
