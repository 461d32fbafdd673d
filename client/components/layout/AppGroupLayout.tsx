import { useEffect } from 'react';
import { Outlet, useNavigate } from 'react-router';
import { ResponsiveNavigation } from '@/components/navigation/ResponsiveNavigation';
import { useOwnerSetupWizardRedirect } from '@/components/navigation/seams';
import { useSession } from '@/hooks/session/useSession';
import { decideAppGate } from '@/router/gates';
import { normalizeRoutePath } from '@/router/normalizeRoutePath';
import { useOnboardingStore } from '@/stores/onboardingStore';

/** The signed-in application: visitors are sent to the sign-in screens. */
export function AppGroupLayout() {
  useOwnerSetupWizardRedirect();
  const { isInitializing, isAuthenticated } = useSession();
  const hasEverLoggedIn = useOnboardingStore((state) => state.hasEverLoggedIn);
  const navigate = useNavigate();
  const decision = decideAppGate({ isInitializing, isAuthenticated, hasEverLoggedIn });
  const redirectTo = decision.kind === 'redirect' ? decision.to : null;

  useEffect(() => {
    if (redirectTo) navigate(normalizeRoutePath(redirectTo), { replace: true });
  }, [redirectTo, navigate]);

  if (decision.kind !== 'render') return null;
  return (
    <ResponsiveNavigation>
      <Outlet />
    </ResponsiveNavigation>
  );
}
