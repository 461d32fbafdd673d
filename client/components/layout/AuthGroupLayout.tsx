import { Outlet, useLocation } from 'react-router';
import { useSession } from '@/hooks/session/useSession';
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { decideAuthGate } from '@/router/gates';
import { PENDING_DEEPLINK_KEY } from '@/stores/authStore';
import styles from './layout.module.css';
import { useGateRedirect } from './useGateRedirect';

/** The sign-in screens: a signed-in user is sent into the application, except to the few screens that serve both. */
export function AuthGroupLayout() {
  const { isInitializing, isAuthenticated } = useSession();
  const { pathname } = useLocation();
  // The screen the pending link opens forgets it once it has been reached.
  const pendingPath = isAuthenticated ? safeLocalStorage.get(PENDING_DEEPLINK_KEY) : null;
  const mayDraw = useGateRedirect(decideAuthGate({ isInitializing, isAuthenticated, pathname, pendingPath }));

  if (!mayDraw) return null;
  return (
    <div className={styles.fill}>
      <Outlet />
    </div>
  );
}
