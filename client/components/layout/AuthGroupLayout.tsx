import { useEffect } from 'react';
import { Outlet, useLocation, useNavigate } from 'react-router';
import { useSession } from '@/hooks/session/useSession';
import { decideAuthGate } from '@/router/gates';
import { normalizeRoutePath } from '@/router/normalizeRoutePath';
import styles from './layout.module.css';

/** The sign-in screens: a signed-in user is sent into the application, except to the few screens that serve both. */
export function AuthGroupLayout() {
  const { isInitializing, isAuthenticated } = useSession();
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const decision = decideAuthGate({ isInitializing, isAuthenticated, pathname });
  const redirectTo = decision.kind === 'redirect' ? decision.to : null;

  useEffect(() => {
    if (redirectTo) navigate(normalizeRoutePath(redirectTo), { replace: true });
  }, [redirectTo, navigate]);

  if (decision.kind !== 'render') return null;
  return (
    <div className={styles.fill}>
      <Outlet />
    </div>
  );
}
