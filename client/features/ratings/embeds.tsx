// The rating pieces that the material screens embed. Each screen imports them
// from here, so the material screens do not depend on how ratings are built.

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
export { MyRatingCard } from './class/MyRatingCard';
/** Managers' "Rating statistics" card of a material in a class. */
export { RatingStatsCard } from './class/RatingStatsCard';
/** Ratings below the owner's material detail: overview, charts, classes and students tabs. */
export { MaterialRatingsSection } from './material/MaterialRatingsSection';
/** The "To rate" badge of a class materials list item (renders nothing when it does not apply). */
export { ToRateBadge } from './class/ToRateBadge';
/**
 * The rating prompt offered when a student leaves a class material:
 * `videoPlayed()` when the video starts; `leave(goBack)` either opens the
 * prompt or calls `goBack`.
 */
export { useRatingPromptOnLeave } from './class/useRatingPromptOnLeave';
