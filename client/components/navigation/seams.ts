// Connection points for features that are not built yet. Each returns the
// answer of a signed-in student with no academy; the feature that owns the
// data replaces the body, the callers stay as they are.
import { useCallback } from 'react';
import type { NavigationRoles } from './roles';

const STUDENT: NavigationRoles = { isAcademyManager: false, isAcademyOwner: false, isProfessor: false, isAdmin: false };

/** Role predicates of the active academy (`useIsAcademyManager`, `useIsAcademyOwner`, `useIsProfessor`, `useIsAdmin`). */
export function useNavigationRoles(): NavigationRoles {
  return STUDENT;
}

/** The academy the user works in, if any. */
export function useActiveAcademyId(): number | null {
  return null;
}

/** The active academy's invitation code, shared by "Invite members". */
export function useActiveAcademyJoinCode(): string | null {
  return null;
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
