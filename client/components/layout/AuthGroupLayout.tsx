import { Outlet, useLocation } from 'react-router';
import { useSession } from '@/hooks/session/useSession';
import { decideAuthGate } from '@/router/gates';
import styles from './layout.module.css';
import { useGateRedirect } from './useGateRedirect';

/** The sign-in screens: a signed-in user is sent into the application, except to the few screens that serve both. */
export function AuthGroupLayout() {
  const { isInitializing, isAuthenticated } = useSession();
  const { pathname } = useLocation();
  const mayDraw = useGateRedirect(decideAuthGate({ isInitializing, isAuthenticated, pathname }));

  if (!mayDraw) return null;
  return (
    <div className={styles.fill}>
      <Outlet />
    </div>
  );
}
