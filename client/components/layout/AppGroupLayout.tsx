import { useEffect } from 'react';
import { Outlet } from 'react-router';
import { ResponsiveNavigation } from '@/components/navigation/ResponsiveNavigation';
import { useOwnerSetupWizardRedirect } from '@/components/navigation/seams';
import { rememberPendingJoinLink } from '@/features/academies/pendingJoinLink';
import { useSession } from '@/hooks/session/useSession';
import { decideAppGate } from '@/router/gates';
import { useOnboardingStore } from '@/stores/onboardingStore';
import { useGateRedirect } from './useGateRedirect';
// The member feature's owner-menu count and palette rows.
import '@/features/members/navigationHooks';
// The agenda's pending task count.
import '@/features/agenda/tasks/pendingTasksBadge';

/** The signed-in application: visitors are sent to the sign-in screens. */
export function AppGroupLayout() {
  useOwnerSetupWizardRedirect();
  const { isInitializing, isAuthenticated } = useSession();
  const hasEverLoggedIn = useOnboardingStore((state) => state.hasEverLoggedIn);
  const isVisitor = !isInitializing && !isAuthenticated;
  // A join link opened while signed out is followed after sign-in. Runs
  // before the redirect below, which would leave the link's screen unloaded.
  useEffect(() => {
    if (isVisitor) rememberPendingJoinLink();
  }, [isVisitor]);
  const mayDraw = useGateRedirect(decideAppGate({ isInitializing, isAuthenticated, hasEverLoggedIn }));

  if (!mayDraw) return null;
  return (
    <ResponsiveNavigation>
      <Outlet />
    </ResponsiveNavigation>
  );
}
