// The role predicates and the active academy, read from the profile store.
import type { Academy } from '@/features/academies/types';
import { useProfileStore, type ProfileState } from '@/stores/profileStore';
import * as roles from './roles';

const profileOf = (state: ProfileState) => ({ user: state.user, activeAcademyId: state.activeAcademyId });

export const useIsAdmin = () => useProfileStore((state) => roles.isAdmin(state));
export const useIsProfessor = () => useProfileStore((state) => roles.isProfessor(profileOf(state)));
export const useIsAcademyOwner = () => useProfileStore((state) => roles.isAcademyOwner(profileOf(state)));
export const useIsManager = () => useProfileStore((state) => roles.isManager(profileOf(state)));
export const useIsAcademyManager = () => useProfileStore((state) => roles.isAcademyManager(profileOf(state)));
export const useAcademyStatus = () => useProfileStore((state) => roles.academyStatus(profileOf(state)));
export const useIsPendingOrBlocked = () => useProfileStore((state) => roles.isPendingOrBlocked(profileOf(state)));

export const useActiveAcademyId = () => useProfileStore((state) => state.activeAcademyId);

/** The academy the screens work on: the active one, or the draft its creator waits on; none otherwise. */
export function useActiveAcademy(): Academy | null {
  return useProfileStore((state) => {
    const id = state.user?.academy_id;
    return typeof id === 'number' ? (state.academiesCache[id] ?? null) : null;
  });
}
