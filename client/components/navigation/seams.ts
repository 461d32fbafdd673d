// Where the navigation meets the features it leads to. Roles and the active
// academy come from the profile, the switcher from the academies; the set-up
// wizard redirect is a stand-in that does nothing until its feature replaces
// the body here (the callers stay as they are).
import { useCallback, useMemo } from 'react';
import {
  useActiveAcademy,
  useActiveAcademyId,
  useIsAcademyManager,
  useIsAcademyOwner,
  useIsAdmin,
  useIsProfessor,
} from '@/features/profile/useRoles';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useProfileStore } from '@/stores/profileStore';
import type { NavigationRoles } from './roles';

/** The role predicates of the active academy, as the navigation reads them. */
export function useNavigationRoles(): NavigationRoles {
  const isAcademyManager = useIsAcademyManager();
  const isAcademyOwner = useIsAcademyOwner();
  const isProfessor = useIsProfessor();
  const isAdmin = useIsAdmin();
  return useMemo(
    () => ({ isAcademyManager, isAcademyOwner, isProfessor, isAdmin }),
    [isAcademyManager, isAcademyOwner, isProfessor, isAdmin],
  );
}

export { useActiveAcademyId };

/** The active academy's invitation code, shared by "Invite members". */
export function useActiveAcademyJoinCode(): string | null {
  return useActiveAcademy()?.join_code || null;
}

/**
 * Opens the academy switcher (double press on the agenda tab, the side
 * navigation's academy). Its open state lives in the profile store, so the
 * frame can open it without loading the switcher's screens up front.
 */
export function useOpenAcademySwitcher(): () => void {
  return useCallback(() => {
    void track(AnalyticsEvents.ACADEMY_SWITCHER_OPENED);
    useProfileStore.getState().openAcademySwitcher();
  }, []);
}

/** Sends a new owner to the set-up wizard ("/owner-setup") at most once per container lifetime. */
export function useOwnerSetupWizardRedirect(): void {}
