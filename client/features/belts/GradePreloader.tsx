import { usePreloadGrades } from './queries';

/** Fetches every belted sport's grades from the first draw, so belt names are ready on every screen. */
export function GradePreloader() {
  usePreloadGrades();
  return null;
}
