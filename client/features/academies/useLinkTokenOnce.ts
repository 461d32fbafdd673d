import { useEffect, useRef } from 'react';
import { useLocation, useNavigate, useSearchParams } from 'react-router';
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { useSession } from '@/hooks/session/useSession';
import { PENDING_DEEPLINK_KEY } from '@/stores/authStore';
import { rememberPendingJoinLink } from './pendingJoinLink';

/**
 * A screen opened from a link that carries `?token=` (an e-mailed invitation,
 * a class's check-in code): a visitor is sent to sign in and brought back to
 * the link afterwards; once signed in, `use` runs once with the token (never
 * with an empty one).
 */
export function useLinkTokenOnce(use: (token: string) => void) {
  const navigate = useNavigate();
  const { pathname, search } = useLocation();
  const [params] = useSearchParams();
  const token = params.get('token')?.trim() ?? '';
  const { isInitializing, isAuthenticated } = useSession();
  const started = useRef(false);
  const latest = useRef(use);

  useEffect(() => {
    latest.current = use;
  });

  useEffect(() => {
    if (isInitializing) return;
    if (!isAuthenticated) {
      rememberPendingJoinLink({ pathname, search });
      navigate('/(auth)/login', { replace: true });
      return;
    }
    safeLocalStorage.remove(PENDING_DEEPLINK_KEY);
    if (!token || started.current) return;
    started.current = true;
    latest.current(token);
  }, [isInitializing, isAuthenticated, navigate, pathname, search, token]);

  return { token, isInitializing, isAuthenticated };
}
