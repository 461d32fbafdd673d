// Connection points for features that are not built yet. Each returns the
// answer of a signed-in student with no academy; the feature that owns the
// data replaces the body, the callers stay as they are.
import { useCallback } from 'react';
import type { NavigationRoles } from './tabs';

const STUDENT: NavigationRoles = { isAcademyManager: false, isAdmin: false };

/** Role predicates of the active academy (`useIsAcademyManager`, `useIsAdmin`). */
export function useNavigationRoles(): NavigationRoles {
  return STUDENT;
}

export interface TabBadgeCounts {
  /** Pending tasks of the agenda. */
  index: number;
  /** Unread posts of the feed. */
  feed: number;
  /** Items waiting for the academy's managers. */
  owner: number;
}

const NO_BADGES: TabBadgeCounts = { index: 0, feed: 0, owner: 0 };

export function useTabBadgeCounts(): TabBadgeCounts {
  return NO_BADGES;
}

/** Opens the academy switcher (double press on the agenda tab). */
export function useOpenAcademySwitcher(): () => void {
  return useCallback(() => {}, []);
}

/** Sends a new owner to the set-up wizard ("/owner-setup") at most once per container lifetime. */
export function useOwnerSetupWizardRedirect(): void {}
