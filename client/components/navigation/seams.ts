// Where the navigation meets the features it leads to. Roles and the active
// academy come from the profile; the academy switcher and the set-up wizard
// redirect are stand-ins that do nothing until their features replace the
// bodies here (the callers stay as they are).
import { useCallback, useMemo } from 'react';
import {
  useActiveAcademy,
  useActiveAcademyId,
  useIsAcademyManager,
  useIsAcademyOwner,
  useIsAdmin,
  useIsProfessor,
} from '@/features/profile/useRoles';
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

/** The academy switcher drawn at the top of the side navigation. */
export function AcademySwitcherSlot(_props: { compact: boolean }) {
  return null;
}

/** Opens the academy switcher (double press on the agenda tab). */
export function useOpenAcademySwitcher(): () => void {
  return useCallback(() => {}, []);
}

/** Sends a new owner to the set-up wizard ("/owner-setup") at most once per container lifetime. */
export function useOwnerSetupWizardRedirect(): void {}
