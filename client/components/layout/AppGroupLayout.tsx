import { Outlet } from 'react-router';
import { ResponsiveNavigation } from '@/components/navigation/ResponsiveNavigation';
import { useOwnerSetupWizardRedirect } from '@/components/navigation/seams';
import { useSession } from '@/hooks/session/useSession';
import { decideAppGate } from '@/router/gates';
import { useOnboardingStore } from '@/stores/onboardingStore';
import { useGateRedirect } from './useGateRedirect';

/** The signed-in application: visitors are sent to the sign-in screens. */
export function AppGroupLayout() {
  useOwnerSetupWizardRedirect();
  const { isInitializing, isAuthenticated } = useSession();
  const hasEverLoggedIn = useOnboardingStore((state) => state.hasEverLoggedIn);
  const mayDraw = useGateRedirect(decideAppGate({ isInitializing, isAuthenticated, hasEverLoggedIn }));

  if (!mayDraw) return null;
  return (
    <ResponsiveNavigation>
      <Outlet />
    </ResponsiveNavigation>
  );
}
