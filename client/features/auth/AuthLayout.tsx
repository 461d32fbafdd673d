import { useLocation } from 'react-router';
import { AuthGroupLayout } from '@/components/layout/AuthGroupLayout';
import { useSession } from '@/hooks/session/useSession';
import { decideAuthGate } from '@/router/gates';
import { AuthSplitFrame, FORM_MAX_WIDTH, SIGN_IN_FORM_MAX_WIDTH } from './AuthSplitFrame';

// Drawn as modals over the sign-in screens, so they carry no frame of their own.
const MODAL_SCREENS = new Set(['privacy-policy', 'terms-of-service']);

/** The sign-in group: its gate, then the brand frame around every screen but the policy pages. */
export function AuthLayout() {
  const session = useSession();
  const { pathname } = useLocation();
  const lastSegment = pathname.split('/').filter(Boolean).pop() ?? '';
  const decision = decideAuthGate({ ...session, pathname });
  // The gate draws nothing while it waits or sends the user away; no frame around that either.
  if (decision.kind !== 'render' || MODAL_SCREENS.has(lastSegment)) return <AuthGroupLayout />;
  return (
    <AuthSplitFrame formMaxWidth={lastSegment === 'login' ? SIGN_IN_FORM_MAX_WIDTH : FORM_MAX_WIDTH}>
      <AuthGroupLayout />
    </AuthSplitFrame>
  );
}
