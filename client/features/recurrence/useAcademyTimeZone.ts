import { useActiveAcademy } from '@/features/profile/useRoles';
import { resolveTimeZone } from './zonedTime';

/** The calendar rules are read on: the active academy's zone, else the browser's. */
export function useAcademyTimeZone(): string {
  return resolveTimeZone(useActiveAcademy()?.time_zone);
}
